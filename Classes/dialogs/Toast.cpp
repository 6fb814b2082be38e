#include "dialogs/Toast.h"

#include "dialogs/ToastPlace.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <limits>

namespace {
// Long enough to read a line that says where a file went.
constexpr float kSeconds = 2.5f, kFade = 0.4f;
constexpr float kFontSize = 30, kPadX = 40, kPadY = 18, kSideMargin = 40;
// Low on the screen, where a player's eye is not, unless a control is there.
constexpr float kLowest = 24;
} // namespace

void ShowToast(const std::string& text)
{
    // Headless runs and scripts read what the player was told here.
    te::logLine("toast: %s", text.c_str());
    te::Director& director = te::Director::instance();
    te::Scene* scene = director.getRunningScene();
    if (!scene) return;
    if (te::Node* old = scene->getChildByName("toast")) old->removeFromParent();
    const te::Vec2 origin = director.getVisibleOrigin();
    const te::Size size = director.getVisibleSize();
    te::Label* label = te::Label::createWithSystemFont(text, "", kFontSize);
    if (!label) return;
    // Wrapped inside the band when it is too long for one line.
    const float widest = size.width - 2 * kSideMargin - 2 * kPadX;
    if (label->getContentSize().width > widest) label->setDimensions(widest, 0);
    label->setName("text");
    label->setAlignment(te::TextHAlignment::Center, te::TextVAlignment::Center);
    label->setTextColor(te::Color4B(255, 255, 255, 255));
    const te::Size textSize = label->getContentSize();
    const float w = std::min(size.width - 2 * kSideMargin, textSize.width + 2 * kPadX);
    const float h = textSize.height + 2 * kPadY;
    auto* band = te::ColorLayer::create(te::Color4B(40, 40, 40, 225), w, h);
    band->setName("toast");
    band->setCascadeOpacityEnabled(true);
    // Screens keep their buttons along their foot and their rows anywhere: the
    // band goes where it hides none of them, at whatever size the window is.
    const te::Rect visible(origin, size);
    const float bottom =
        ToastBottom(visible, te::Size(w, h), FindTouchableBoxes(scene, visible), origin.y + kLowest);
    band->setPosition(te::Vec2(origin.x + (size.width - w) / 2, bottom));
    label->setAnchorPoint(te::Vec2(0.5f, 0.5f));
    label->setPosition(te::Vec2(w / 2, h / 2));
    band->addChild(label);
    scene->addChild(band, std::numeric_limits<int>::max());
    band->runAction(te::Sequence::create(
        {te::DelayTime::create(kSeconds), te::FadeOut::create(kFade), te::RemoveSelf::create()}));
}
