#include "dialogs/Toast.h"

#include "dialogs/WindowBox.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"

#include <algorithm>
#include <limits>

namespace {

constexpr float kFontSize = 28;
// The box: at most this wide, never nearer the window's sides than the margin.
constexpr float kMaxWidth = 640, kMargin = 32, kPadX = 36, kPadY = 22;
// Its centre above the window's foot: clear of the menu bar and of the share
// screen's buttons, below the middle where dialogs sit.
constexpr float kAboveFoot = 0.27f;
constexpr float kFadeIn = 0.15f, kFadeOut = 0.4f;
// A little of what is below shows through.
constexpr uint8_t kOpacity = 240;
// Above the notices (1000): a toast says what just happened, whatever is open.
constexpr int kZOrder = std::numeric_limits<int>::max() - 1;

} // namespace

namespace Toast {

te::Node* ShowOn(te::Scene* scene, const std::string& text)
{
    if (!scene) return nullptr;
    if (te::Node* old = scene->getChildByName(kName)) old->removeFromParent();
    const WindowBox window = VisibleWindow();
    const float boxMaxW = std::min(kMaxWidth, window.size.width - 2 * kMargin);

    // One line as wide as it is when it fits, else wrapped at the widest line the box holds.
    auto* label = te::Label::createWithSystemFont(text, "", kFontSize, te::Size(), te::TextHAlignment::Center,
                                                  te::TextVAlignment::Top);
    if (!label) return nullptr;
    if (label->getContentSize().width > boxMaxW - 2 * kPadX) label->setWidth(boxMaxW - 2 * kPadX);
    label->setName("text");
    label->setTextColor(te::Color4B(255, 255, 255, 255));
    const te::Size textSize = label->getContentSize();
    const te::Size boxSize(textSize.width + 2 * kPadX, textSize.height + 2 * kPadY);

    auto* toast = te::Node::create();
    toast->setName(kName);
    toast->setCascadeOpacityEnabled(true);
    toast->setContentSize(boxSize);
    toast->setAnchorPoint(te::Vec2(0.5f, 0.5f));
    toast->setPosition(te::Vec2(window.centre().x, window.origin.y + window.size.height * kAboveFoot));
    if (auto* bg = te::ui::ImageView::create("res/ui_dialog_bg.png")) {
        bg->setName("bg");
        bg->setScale9Enabled(true);
        bg->setCapInsets(te::Rect(40, 40, 40, 40));
        bg->setContentSize(boxSize);
        bg->setColor(te::Color3B(44, 44, 44));
        bg->setPosition(te::Vec2(boxSize.width * 0.5f, boxSize.height * 0.5f));
        toast->addChild(bg);
    }
    label->setAnchorPoint(te::Vec2(0.5f, 0.5f));
    label->setPosition(te::Vec2(boxSize.width * 0.5f, boxSize.height * 0.5f));
    toast->addChild(label);

    scene->addChild(toast, kZOrder);
    toast->setOpacity(0);
    toast->runAction(
        te::Sequence::create({te::FadeTo::create(kFadeIn, kOpacity), te::DelayTime::create(kSeconds),
                              te::FadeOut::create(kFadeOut), te::RemoveSelf::create()}));
    return toast;
}

void Show(const std::string& text)
{
    te::logLine("toast: %s", text.c_str());
    te::performInMainThread([text] { ShowOn(te::Director::instance().getRunningScene(), text); });
}

} // namespace Toast
