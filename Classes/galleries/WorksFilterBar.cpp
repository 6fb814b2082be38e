#include "galleries/WorksFilterBar.h"

#include "content/GameConfig.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

constexpr float kPillHeight = 64;
constexpr float kMaxSegment = 210;
constexpr float kFontSize = 28;
constexpr int kTextIds[3] = {920, 921, 922};
constexpr const char* kNames[3] = {"filter_all", "filter_progress", "filter_finished"};
const te::Color4B kInk(88, 42, 6, 255);
const te::Color4B kChosenInk(255, 255, 255, 255);

void Pill(te::DrawNode* draw, float left, float right, float height, const te::Color4F& colour)
{
    const float r = height * 0.5f;
    draw->drawSolidRect(te::Vec2(left + r, -r), te::Vec2(right - r, r), colour);
    draw->drawDot(te::Vec2(left + r, 0), r, colour);
    draw->drawDot(te::Vec2(right - r, 0), r, colour);
}

} // namespace

bool WorksFilterShows(WorksFilter filter, int filledGrids, int totalGrids)
{
    const bool finished = filledGrids >= totalGrids;
    switch (filter) {
    case WorksFilter::All:
        return true;
    case WorksFilter::InProgress:
        return !finished;
    case WorksFilter::Finished:
        return finished;
    }
    return true;
}

WorksFilterBar* WorksFilterBar::create(float width, std::function<void(WorksFilter)> chosen)
{
    return te::createAutoreleased<WorksFilterBar>(width, std::move(chosen));
}

bool WorksFilterBar::init(float width, std::function<void(WorksFilter)> chosen)
{
    if (!te::Node::init()) return false;
    chosen_ = std::move(chosen);
    setName("works_filter");
    setContentSize(te::Size(width, kHeight));
    // Opaque, so tiles scrolled under the bar do not show through it.
    addChild(te::ColorLayer::create(te::Color4B(255, 255, 255, 255), width, kHeight));
    segmentWidth_ = std::min(kMaxSegment, (width - 40) / 3);
    pill_ = te::DrawNode::create();
    pill_->setPosition(width * 0.5f, kHeight * 0.5f);
    addChild(pill_);
    for (int k = 0; k < 3; ++k) {
        auto* text = te::ui::Text::create(GameConfig::GetInstance()->GetText(kTextIds[k]), "", kFontSize);
        text->setName(kNames[k]);
        text->setTextAreaSize(te::Size(segmentWidth_ - 12, kPillHeight));
        text->setTextHorizontalAlignment(te::TextHAlignment::Center);
        text->setTextVerticalAlignment(te::TextVAlignment::Center);
        text->setAnchorPoint(te::Vec2(0.5f, 0.5f));
        text->setPosition(te::Vec2(width * 0.5f + (float(k) - 1) * segmentWidth_, kHeight * 0.5f));
        text->setTouchEnabled(true);
        text->setPropagateTouchEvents(false);
        const auto filter = WorksFilter(k);
        text->addClickEventListener([this, filter](te::Ref*) {
            if (filter == filter_) return;
            Set(filter);
            if (chosen_) chosen_(filter);
        });
        addChild(text, 1);
        segments_[k] = text;
    }
    Redraw();
    return true;
}

void WorksFilterBar::Set(WorksFilter filter)
{
    filter_ = filter;
    Redraw();
}

void WorksFilterBar::Redraw()
{
    pill_->clear();
    const float half = segmentWidth_ * 1.5f;
    Pill(pill_, -half, half, kPillHeight, te::Color4F(0.93f, 0.95f, 0.97f, 1));
    const int chosen = int(filter_);
    const float left = -half + chosen * segmentWidth_;
    Pill(pill_, left + 4, left + segmentWidth_ - 4, kPillHeight - 8, te::Color4F(0.345f, 0.165f, 0.024f, 1));
    for (int k = 0; k < 3; ++k) segments_[k]->setTextColor(k == chosen ? kChosenInk : kInk);
}
