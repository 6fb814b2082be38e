// The make/photo tab.
#pragma once

#include "dialogs/TabPanel.h"

class MakeMainPanel : public TabPanel
{
public:
    static MakeMainPanel* create(ScreenHost* host);
    bool init() override;

private:
    // The pixel editor's entry at the top of the tab.
    void AddEditorEntry();
};
