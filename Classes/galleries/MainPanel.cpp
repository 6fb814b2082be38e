#include "galleries/MainPanel.h"
#include "dialogs/TabPage.h"

#include "content/GameConfig.h"
#include "engine/core/Ref.h"

MainPanel* MainPanel::create()
{
    return te::createAutoreleased<MainPanel>();
}

bool MainPanel::init()
{
    if (!te::Node::init()) return false;
    // The home gallery reads the catalogue's tables, once, for the whole game.
    GameConfig* config = GameConfig::GetInstance();
    config->LoadImagesTypeCnf();
    config->LoadImagesCnf();
    // Until the tab's own content is built, a white page names the tab.
    AddTabPage(this, 1);
    return true;
}

void MainPanel::open()
{
    setVisible(true);
    setPosition(0, 0);
}

void MainPanel::OnChangedImage(int) {}
