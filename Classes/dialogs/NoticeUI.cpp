#include "dialogs/NoticeUI.h"

#include "content/GameConfig.h"
#include "dialogs/WindowBox.h"

#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kOkTextId = 7;
constexpr float kBoxW = 600, kBoxH = 380, kTextW = 520, kTextH = 200;
const te::Color3B kInk(88, 42, 6);

} // namespace

NoticeUI* NoticeUI::create(const std::string& text)
{
    auto* notice = new (std::nothrow) NoticeUI();
    if (notice && notice->init(text)) {
        notice->autorelease();
        return notice;
    }
    delete notice;
    return nullptr;
}

bool NoticeUI::init(const std::string& text)
{
    DialogDef def;
    def.backdrop = DialogDef::Backdrop::Dark;
    def.alpha = DialogDef::kDimAlpha;
    def.backKey = DialogDef::BackKey::Close;
    if (!DialogBase::init(def)) return false;
    text_ = text;
    setName(kName);
    setPosition(VisibleWindow().centre());

    if (auto* bg = te::ui::ImageView::create("res/ui_dialog_bg.png")) {
        bg->setScale9Enabled(true);
        bg->setCapInsets(te::Rect(40, 40, 40, 40));
        bg->setContentSize(te::Size(kBoxW, kBoxH));
        addChild(bg);
    }
    if (auto* label = te::ui::Text::create(text, "", 32)) {
        label->setName("text");
        label->setTextAreaSize(te::Size(kTextW, kTextH));
        label->setTextHorizontalAlignment(te::TextHAlignment::Center);
        label->setTextVerticalAlignment(te::TextVAlignment::Center);
        label->setTextColor(te::Color4B(60, 60, 60, 255));
        label->setPosition(te::Vec2(0, 50));
        addChild(label);
    }
    if (auto* ok = te::ui::Button::create("res/ui2_btn_yellow.png", "res/ui2_btn_yellow.png")) {
        ok->setName("btn_ok");
        ok->setScale9Enabled(true);
        ok->setCapInsets(te::Rect(42, 0, 2, 80));
        ok->setContentSize(te::Size(240, 92));
        ok->setTitleText(GameConfig::GetInstance()->GetText(kOkTextId));
        ok->setTitleColor(kInk);
        ok->setTitleFontSize(36);
        ok->setPosition(te::Vec2(0, -110));
        addChild(ok);
        BindClose(ok);
    }
    return true;
}

NoticeUI* NoticeUI::Show(te::Scene* scene, const std::string& text)
{
    if (!scene) return nullptr;
    for (te::Node* child : scene->getChildren()) {
        auto* open = dynamic_cast<NoticeUI*>(child);
        if (open && !open->IsClosing() && open->Text() == text) return open;
    }
    NoticeUI* notice = create(text);
    if (notice) scene->addChild(notice, kZOrder);
    return notice;
}

void NoticeUI::TakeOverMessageBox()
{
    te::setMessageBoxHandler([](const std::string& text, const std::string& title) {
        // Host threads may call it too; the scene is touched on the main thread only.
        // The line stays in the log, where headless runs and scripts read it.
        te::logLine("message box: %s: %s", title.c_str(), text.c_str());
        te::performInMainThread([text] { Show(te::Director::instance().getRunningScene(), text); });
    });
}
