#include "galleries/SettingPanel.h"

#include "dialogs/TabPage.h"

SettingPanel* SettingPanel::create(ScreenHost* host)
{
    return CreateTabPanel<SettingPanel>(host);
}

bool SettingPanel::init()
{
    if (!te::Node::init()) return false;
    // Until the tab's own content is built, a white page names the tab.
    AddTabPage(this, 20);
    return true;
}
