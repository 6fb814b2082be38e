#include "galleries/MyWorksPanel.h"

#include "dialogs/TabPage.h"

MyWorksPanel* MyWorksPanel::create(ScreenHost* host)
{
    return CreateTabPanel<MyWorksPanel>(host);
}

bool MyWorksPanel::init()
{
    if (!te::Node::init()) return false;
    // Until the tab's own content is built, a white page names the tab.
    AddTabPage(this, 2);
    return true;
}
