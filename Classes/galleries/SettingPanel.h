// The settings panel tab.
#pragma once

#include "engine/scene/Node.h"

class SettingPanel : public te::Node
{
public:
    static SettingPanel* create();
    bool init() override;
    // Shows the panel again (it stays alive, hidden, between visits).
    void open();
};
