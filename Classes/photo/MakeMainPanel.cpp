#include "photo/MakeMainPanel.h"
#include "dialogs/TabPage.h"

#include "engine/core/Ref.h"

MakeMainPanel* MakeMainPanel::create()
{
    return te::createAutoreleased<MakeMainPanel>();
}

bool MakeMainPanel::init()
{
    if (!te::Node::init()) return false;
    // Until the tab's own content is built, a white page names the tab.
    AddTabPage(this, 809);
    return true;
}

void MakeMainPanel::open()
{
    setVisible(true);
    setPosition(0, 0);
}

void MakeMainPanel::OnChangePhoto(int) {}
