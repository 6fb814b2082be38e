// The works gallery tab.
#pragma once

#include "dialogs/TabPanel.h"

class MyWorksPanel : public TabPanel
{
public:
    static MyWorksPanel* create(ScreenHost* host);
    bool init() override;
};
