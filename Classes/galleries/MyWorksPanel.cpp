#include "galleries/MyWorksPanel.h"
#include "dialogs/TabPage.h"

#include "engine/core/Ref.h"

MyWorksPanel* MyWorksPanel::create()
{
    return te::createAutoreleased<MyWorksPanel>();
}

bool MyWorksPanel::init()
{
    if (!te::Node::init()) return false;
    // Until the tab's own content is built, a white page names the tab.
    AddTabPage(this, 2);
    return true;
}

void MyWorksPanel::open()
{
    setVisible(true);
    setPosition(0, 0);
}

void MyWorksPanel::OnChangedImage(int) {}

void MyWorksPanel::RemoveImage(int) {}
