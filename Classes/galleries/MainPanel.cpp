#include "galleries/MainPanel.h"

#include "content/GameConfig.h"
#include "dialogs/TabPage.h"

MainPanel* MainPanel::create(ScreenHost* host)
{
    return CreateTabPanel<MainPanel>(host);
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
