// The home gallery tab.
#pragma once

#include "dialogs/TabPanel.h"

class MainPanel : public TabPanel
{
public:
    static MainPanel* create(ScreenHost* host);
    bool init() override;
};
