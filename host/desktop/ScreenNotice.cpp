#include "ScreenNotice.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

#include <limits>

namespace {
constexpr float kSeconds = 3.0f, kFade = 0.5f;
// At the very top: the screens keep their buttons lower down (the share screen's back
// button starts 105 points below the top, its share button near the bottom).
constexpr float kHeight = 80, kBelowTop = 16;
} // namespace

void ShowScreenNotice(const std::string& text)
{
    te::Director& director = te::Director::instance();
    te::Scene* scene = director.getRunningScene();
    if (!scene) return;
    const te::Vec2 origin = director.getVisibleOrigin();
    const te::Size size = director.getVisibleSize();
    // A newer notice replaces the one still showing.
    if (te::Node* old = scene->getChildByName("share_notice")) old->removeFromParent();
    auto* band = te::ColorLayer::create(te::Color4B(40, 40, 40, 220), size.width - 40, kHeight);
    band->setName("share_notice");
    band->setPosition(te::Vec2(origin.x + 20, origin.y + size.height - kBelowTop - kHeight));
    band->setCascadeOpacityEnabled(true);
    auto* label = te::Label::createWithSystemFont(text, "", 22);
    label->setTextColor(te::Color4B(255, 255, 255, 255));
    label->setDimensions(size.width - 80, kHeight);
    label->setAlignment(te::TextHAlignment::Center, te::TextVAlignment::Center);
    label->setAnchorPoint(te::Vec2(0.5f, 0.5f));
    label->setPosition(te::Vec2((size.width - 40) * 0.5f, kHeight * 0.5f));
    band->addChild(label);
    scene->addChild(band, std::numeric_limits<int>::max());
    band->runAction(te::Sequence::create(
        {te::DelayTime::create(kSeconds), te::FadeOut::create(kFade), te::RemoveSelf::create()}));
}
