#include "photo/MakeMainPanel.h"

#include "content/GameConfig.h"
#include "dialogs/DialogIds.h"
#include "dialogs/ScreenHost.h"
#include "dialogs/TabPage.h"

#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

MakeMainPanel* MakeMainPanel::create(ScreenHost* host)
{
    return CreateTabPanel<MakeMainPanel>(host);
}

bool MakeMainPanel::init()
{
    if (!te::Node::init()) return false;
    // Until the tab's own content is built, a white page names the tab.
    AddTabPage(this, 809);
    AddEditorEntry();
    return true;
}

void MakeMainPanel::AddEditorEntry()
{
    const te::Size win = te::Director::instance().getWinSize();
    te::ui::Button* entry = te::ui::Button::create("draw/ui_make_2.png");
    if (!entry) return;
    entry->setName("editor");
    entry->setPosition(te::Vec2(win.width / 2, win.height - 190));
    if (te::Label* label = te::Label::createWithSystemFont(GameConfig::GetInstance()->GetText(810), "", 35)) {
        label->setAnchorPoint(te::Vec2(0, 1));
        label->setPosition(te::Vec2(20, 280));
        entry->addChild(label);
    }
    // The editor is a full-screen modal dialog over the tab.
    entry->addClickEventListener([this](te::Ref*) {
        if (host) host->ShowUI(UI_MAKE_PNG, 0);
    });
    addChild(entry, 2);
}
