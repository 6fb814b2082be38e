// The settings tab.
#pragma once

#include "dialogs/TabPanel.h"

class SettingPanel : public TabPanel
{
public:
    static SettingPanel* create(ScreenHost* host);
    bool init() override;
};
