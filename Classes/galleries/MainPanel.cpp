#include "galleries/MainPanel.h"

#include "content/GameConfig.h"
#include "engine/core/Ref.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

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
    const te::Size win = te::Director::instance().getWinSize();
    setContentSize(win);
    addChild(te::ColorLayer::create(te::Color4B(255, 255, 255, 255), win.width, win.height));
    auto* title = te::Label::createWithSystemFont(config->GetText(1), "", 40);
    title->setTextColor(te::Color4B(88, 42, 6, 255));
    title->setAnchorPoint(te::Vec2(0.5f, 0.5f));
    title->setPosition(win.width * 0.5f, 100 + (win.height - 100) * 0.5f);
    title->setName("title");
    addChild(title);
    return true;
}

void MainPanel::open()
{
    setVisible(true);
    setPosition(0, 0);
}

void MainPanel::OnChangedImage(int) {}
