#include "galleries/SettingPanel.h"
#include "dialogs/TabPage.h"

#include "engine/core/Ref.h"

SettingPanel* SettingPanel::create()
{
    return te::createAutoreleased<SettingPanel>();
}

bool SettingPanel::init()
{
    if (!te::Node::init()) return false;
    // Until the tab's own content is built, a white page names the tab.
    AddTabPage(this, 20);
    return true;
}

void SettingPanel::open()
{
    setVisible(true);
    setPosition(0, 0);
}
