// The box grows with its text · one notice at a time · the message box handed over.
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

#include <algorithm>
#include <deque>

namespace {

constexpr int kOkTextId = 7;
// The box is as wide as the tip's, narrower only in a window narrower than
// that; it grows downwards with the lines of its text.
constexpr float kBoxW = 600, kSide = 40, kMargin = 24;
constexpr float kTop = 48, kGap = 40, kBottom = 40, kButtonW = 240, kButtonH = 92;
constexpr float kMinTextH = 120;
constexpr float kFontSize = 32;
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
    const WindowBox window = VisibleWindow();
    setPosition(window.centre());

    const float boxW = std::min(kBoxW, window.size.width - 2 * kMargin);
    const float textW = boxW - 2 * kSide;
    auto* label = te::ui::Text::create(text, "", kFontSize);
    if (!label) return false;
    label->setName("text");
    label->setTextAreaSize(te::Size(textW, 0));
    label->setTextHorizontalAlignment(te::TextHAlignment::Center);
    label->setTextColor(te::Color4B(60, 60, 60, 255));
    // A long message may grow the box to the window's height, never past it.
    const float maxTextH = window.size.height - 2 * kMargin - kTop - kGap - kButtonH - kBottom;
    const float textH = std::min(std::max(label->getContentSize().height, kMinTextH), maxTextH);
    const float boxH = kTop + textH + kGap + kButtonH + kBottom;

    if (auto* bg = te::ui::ImageView::create("res/ui_dialog_bg.png")) {
        bg->setName("bg");
        bg->setScale9Enabled(true);
        bg->setCapInsets(te::Rect(40, 40, 40, 40));
        bg->setContentSize(te::Size(boxW, boxH));
        addChild(bg);
    }
    const float top = boxH * 0.5f;
    label->setPosition(te::Vec2(0, top - kTop - textH * 0.5f));
    addChild(label);
    if (auto* ok = te::ui::Button::create("res/ui2_btn_yellow.png", "res/ui2_btn_yellow.png")) {
        ok->setName("btn_ok");
        ok->setScale9Enabled(true);
        ok->setCapInsets(te::Rect(42, 0, 2, 80));
        ok->setContentSize(te::Size(kButtonW, kButtonH));
        ok->setTitleText(GameConfig::GetInstance()->GetText(kOkTextId));
        ok->setTitleColor(kInk);
        ok->setTitleFontSize(36);
        ok->setPosition(te::Vec2(0, -top + kBottom + kButtonH * 0.5f));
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
        if (!open || open->IsClosing()) continue;
        if (open->Text() == text) return open;
        // Boxes piled on each other hide all but the last: the next waits its turn.
        if (std::find(Waiting().begin(), Waiting().end(), text) == Waiting().end()) Waiting().push_back(text);
        return nullptr;
    }
    NoticeUI* notice = create(text);
    if (notice) scene->addChild(notice, kZOrder);
    return notice;
}

void NoticeUI::Leave()
{
    DialogBase::Leave();
    if (Waiting().empty()) return;
    const std::string next = Waiting().front();
    Waiting().pop_front();
    Show(getScene(), next);
}

std::deque<std::string>& NoticeUI::Waiting()
{
    static std::deque<std::string> waiting;
    return waiting;
}

void NoticeUI::TakeOverMessageBox()
{
    te::setMessageBoxOverride([](const std::string& text, const std::string& title) {
        // Host threads may call it too; the scene is touched on the main thread only.
        // The line stays in the log, where headless runs and scripts read it.
        te::logLine("message box: %s: %s", title.c_str(), text.c_str());
        te::performInMainThread([text] { Show(te::Director::instance().getRunningScene(), text); });
    });
}
