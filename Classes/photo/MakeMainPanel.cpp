#include "photo/MakeMainPanel.h"

#include "dialogs/TabPage.h"

MakeMainPanel* MakeMainPanel::create(ScreenHost* host)
{
    return CreateTabPanel<MakeMainPanel>(host);
}

bool MakeMainPanel::init()
{
    if (!te::Node::init()) return false;
    // Until the tab's own content is built, a white page names the tab.
    AddTabPage(this, 809);
    return true;
}
