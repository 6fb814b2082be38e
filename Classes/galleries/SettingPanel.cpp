#include "galleries/SettingPanel.h"

#include "content/GameConfig.h"
#include "engine/core/Ref.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

SettingPanel* SettingPanel::create()
{
    return te::createAutoreleased<SettingPanel>();
}

bool SettingPanel::init()
{
    if (!te::Node::init()) return false;
    // Until the tab's own content is built, a white page names the tab.
    const te::Size win = te::Director::instance().getWinSize();
    setContentSize(win);
    addChild(te::ColorLayer::create(te::Color4B(255, 255, 255, 255), win.width, win.height));
    auto* title = te::Label::createWithSystemFont(GameConfig::GetInstance()->GetText(20), "", 40);
    title->setTextColor(te::Color4B(88, 42, 6, 255));
    title->setAnchorPoint(te::Vec2(0.5f, 0.5f));
    title->setPosition(win.width * 0.5f, 100 + (win.height - 100) * 0.5f);
    title->setName("title");
    addChild(title);
    return true;
}

void SettingPanel::open()
{
    setVisible(true);
    setPosition(0, 0);
}
