#include "dialogs/ProgressBadge.h"

#include "engine/scene/DrawNode.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr float kRim = 33, kDisc = 31, kInner = 23, kOuter = 29;
constexpr float kFontSize = 17;

void Draw(te::DrawNode* draw, int percent)
{
    draw->clear();
    // Opaque throughout: translucent shapes would darken where they meet.
    draw->drawDot(te::Vec2(0, 0), kRim, te::Color4F(0.80f, 0.82f, 0.85f, 1));
    draw->drawDot(te::Vec2(0, 0), kDisc, te::Color4F(1, 1, 1, 1));
    draw->drawArc(te::Vec2(0, 0), kInner, kOuter, 0, 360, te::Color4F(0.89f, 0.90f, 0.92f, 1));
    // From the top, clockwise, as a clock's hand goes.
    draw->drawArc(te::Vec2(0, 0), kInner, kOuter, 90, -3.6f * float(percent),
                  te::Color4F(0.30f, 0.74f, 0.33f, 1));
}

} // namespace

namespace progressbadge {

int Percent(int filledGrids, int totalGrids)
{
    if (totalGrids <= 0 || filledGrids <= 0 || filledGrids >= totalGrids) return -1;
    // A begun picture never reads 0 %.
    return std::max(1, int(int64_t(filledGrids) * 100 / totalGrids));
}

void Set(te::Node* tile, int percent, const te::Vec2& at)
{
    te::Node* badge = tile->getChildByName("progress");
    if (percent < 0) {
        if (badge) tile->removeChild(badge);
        return;
    }
    if (!badge) {
        badge = te::Node::create();
        badge->setName("progress");
        badge->setCascadeOpacityEnabled(true);
        auto* draw = te::DrawNode::create();
        draw->setName("ring");
        badge->addChild(draw);
        auto* figure = te::Label::createWithSystemFont("", "", kFontSize);
        figure->setName("percent");
        figure->setTextColor(te::Color4B(70, 70, 76, 255));
        figure->setAnchorPoint(te::Vec2(0.5f, 0.5f));
        badge->addChild(figure);
        tile->addChild(badge, 2);
        badge->setTag(-1);
    }
    badge->setPosition(at);
    if (badge->getTag() == percent) return;
    badge->setTag(percent);
    if (auto* draw = dynamic_cast<te::DrawNode*>(badge->getChildByName("ring"))) Draw(draw, percent);
    if (auto* figure = dynamic_cast<te::Label*>(badge->getChildByName("percent")))
        figure->setString(std::to_string(percent) + "%");
}

} // namespace progressbadge
