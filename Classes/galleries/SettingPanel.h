// The settings tab ("res/setting_ui_china.csb"): on/off rows stored in the
// player database, the tutorial again, a contact link and a rating link.
//
// The rows are a table (SettingRows in SettingPanel.cpp): a row names its node
// in the layout, its text id and either a switch (read and write of one
// preference) or a link (what its button does). A new option is one more row
// there and its node in the layout.
#pragma once

#include "dialogs/TabPanel.h"

#include <string>

class HostServices;

class SettingPanel : public TabPanel
{
public:
    static SettingPanel* create(HostServices* services);
    bool init() override;

    // The layout's root; null when the layout could not be loaded.
    te::Node* GetRoot() const { return root_; }
    // What a link row does (also the tutorial row).
    void OpenTutorial();
    // Where the contact, rating and backup rows go; null in a panel made without one.
    HostServices* Services() const { return services_; }

private:
    HostServices* services_ = nullptr;
    te::Node* root_ = nullptr;
};
