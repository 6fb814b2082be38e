#include "dialogs/TabPage.h"

#include "content/GameConfig.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

void AddTabPage(te::Node* panel, int titleTextId)
{
    const te::Size win = te::Director::instance().getWinSize();
    panel->setContentSize(win);
    panel->addChild(te::ColorLayer::create(te::Color4B(255, 255, 255, 255), win.width, win.height));
    auto* title = te::Label::createWithSystemFont(GameConfig::GetInstance()->GetText(titleTextId), "", 40);
    title->setTextColor(te::Color4B(88, 42, 6, 255));
    title->setAnchorPoint(te::Vec2(0.5f, 0.5f));
    // The menu band covers the bottom 100 points.
    title->setPosition(win.width * 0.5f, 100 + (win.height - 100) * 0.5f);
    title->setName("title");
    panel->addChild(title);
}
