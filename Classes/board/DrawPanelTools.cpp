// What the tools do to the board: paint bucket, hint, zoom, and on half
// pictures delete and clear; plus the one-time auto zoom to the selected colour.
#include "board/DrawPanel.h"

#include "board/logic/AreaWalk.h"
#include "board/logic/CellScan.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/DrawNode.h"

#include <algorithm>

namespace {

constexpr int kHintMarkerZ = 20;
// The hint's pulse on the cell it found: a ring that lands on the cell once
// the view has moved there, stays a moment and fades.
constexpr float kPulseLandSeconds = 0.25f, kPulseHoldSeconds = 0.2f, kPulseFadeSeconds = 0.35f;
constexpr float kPulseStartScale = 1.8f;
const te::Color4F kPulseRing(0.16f, 0.22f, 0.32f, 1.0f);

} // namespace

void DrawPanel::OnTool(BoardTool tool)
{
    switch (tool) {
    case BoardTool::Paint:
        OnBtnPaintTool();
        break;
    case BoardTool::Tip:
        OnBtnTipTool();
        break;
    case BoardTool::Zoom:
        OnBtnZoomTool();
        break;
    case BoardTool::Delete:
        OnBtnDeleteTool();
        break;
    case BoardTool::Clear:
        OnBtnClearTool();
        break;
    }
}

void DrawPanel::OnBtnPaintTool()
{
    tools_.EnterBucket();
    SelectColor(nullptr);
}

void DrawPanel::DoPaintBucket(const te::Vec2& p)
{
    if (!loaded_ || closing_) return;
    const int x = CellIndexOf(p.x), y = CellIndexOf(p.y);
    const int k = model_.GetGridColorNum(y, x);
    if (k <= 0) return;
    std::vector<int> cells;
    CollectArea(model_, y, x, k, cells);
    const int w = model_.gridCols();
    const bool allRight = std::all_of(cells.begin(), cells.end(),
                                      [&](int c) { return model_.GetFillColorNum(c / w, c % w) == k; });
    if (allRight) return;
    // One fill: one progress refresh, one completed-mark update, and its
    // sparkles started together.
    batchFill_ = true;
    for (int c : cells) SetTile(c / w, c % w, k, true);
    batchFill_ = false;
    FlushSparkles();
    refresh_complete();
    UpdateColorCompletedTag(k);
    PlayStrokeSounds();
}

void DrawPanel::OnBtnTipTool()
{
    auto open = [this] {
        const int k = palette_.Selected();
        return k > 0 && model_.GetColorRemain(k) > 0;
    };
    if (!open()) {
        for (int k = 1; k <= model_.colorCount(); ++k)
            if (model_.GetColorRemain(k) > 0) {
                SelectColor(palette_.Button(k));
                break;
            }
    }
    if (!open()) return;
    ToolTipZoomIn();
}

namespace {

// The scale the hint and auto zoom go to; never below the fit, so on a tiny
// picture zooming in does not shrink it.
float ZoomTarget(const BoardFrame& f)
{
    return std::max(0.8f * f.maxScale, f.minScale);
}

} // namespace

void DrawPanel::ToolTipZoomIn()
{
    const CellPos cell = FirstOpenCellOfColor(model_, palette_.Selected());
    const int w = model_.gridCols(), h = model_.gridRows();
    const te::Vec2 anchor =
        cell.found() ? te::Vec2(float(cell.x) / float(w), float(cell.y) / float(h)) : te::Vec2(0.5f, 0.5f);
    boardNode->setAnchorPoint(anchor);
    const float s = boardNode->getScale();
    const float t = s < 0.55f * frame_.maxScale ? ZoomTarget(frame_) : s;
    const BoardBounds b = ::GetBoundary(frame_, {anchor.x, anchor.y}, t);
    const te::Vec2 target(RaiseThenLower(boardCenter.x, b.minX, b.maxX),
                          RaiseThenLower(boardCenter.y, b.minY, b.maxY));
    if (!SamePoint({target.x, target.y}, BoardPosition()))
        AnimateBoardMove({target.x, target.y}, kMoveActionTag);
    if (!SameFloat(t, s)) {
        AnimateBoardScale(t, kScaleActionTag);
        OnScaling(t);
    }
    lastFillScale = t;
    lastFillAnchor = anchor;
    lastFillPos = target;

    if (!isHalf && cell.found()) PulseHintCell(cell.x, cell.y);
    if (isHalf && cell.found()) {
        te::Sprite* marker = te::Sprite::create("res/1001.png");
        if (!marker) return;
        marker->setColor(te::Color3B(255, 0, 0));
        marker->setOpacity(0);
        marker->setScale(float(kCellSize / 10));
        marker->setPosition(te::Vec2(float(cell.x * kCellSize + 25), float(cell.y * kCellSize + 25)));
        boardNode->addChild(marker, kHintMarkerZ);
        std::vector<te::Action*> steps;
        for (int i = 0; i < 3; ++i) {
            steps.push_back(te::CallFunc::create([marker] { marker->setOpacity(150); }));
            steps.push_back(te::DelayTime::create(0.2f));
            steps.push_back(te::CallFunc::create([marker] { marker->setOpacity(0); }));
            steps.push_back(te::DelayTime::create(0.2f));
        }
        steps.push_back(te::RemoveSelf::create());
        marker->runAction(te::Sequence::create(steps));
    }
}

void DrawPanel::PulseHintCell(int x, int y)
{
    boardNode->removeChildByName(kHintPulseName);
    te::DrawNode* pulse = te::DrawNode::create(5.f);
    if (!pulse) return;
    const BoardColor c = model_.ColorOf(palette_.Selected());
    const float h = kCellSize * 0.5f;
    pulse->drawSolidRect(te::Vec2(-h, -h), te::Vec2(h, h),
                         te::Color4F(float(c.r) / 255.f, float(c.g) / 255.f, float(c.b) / 255.f, 0.6f));
    pulse->drawRect(te::Vec2(-h, -h), te::Vec2(h, h), kPulseRing);
    pulse->setName(kHintPulseName);
    pulse->setPosition(te::Vec2(float(x * kCellSize) + h, float(y * kCellSize) + h));
    pulse->setOpacity(0);
    pulse->setScale(kPulseStartScale);
    boardNode->addChild(pulse, kHintMarkerZ);
    pulse->runAction(te::Sequence::create({
        te::DelayTime::create(kGestureAnimSeconds),
        te::Spawn::create({te::FadeIn::create(kPulseLandSeconds * 0.5f),
                           te::EaseOut::create(te::ScaleTo::create(kPulseLandSeconds, 1.f), 2.f)}),
        te::DelayTime::create(kPulseHoldSeconds),
        te::FadeOut::create(kPulseFadeSeconds),
        te::RemoveSelf::create(),
    }));
}

void DrawPanel::AutoZoomIn()
{
    autoZoom = false;
    if (!SameFloat(boardNode->getScale(), frame_.minScale)) return;
    // A picture so small that its fit is already the largest scale has
    // nothing to zoom into; re-anchoring would only push it off centre.
    if (ZoomTarget(frame_) <= frame_.minScale) return;
    const CellPos cell = FirstCellOfColor(model_, palette_.Selected());
    const int w = model_.gridCols(), h = model_.gridRows();
    const te::Vec2 anchor =
        cell.found() ? te::Vec2(float(cell.x) / float(w), float(cell.y) / float(h)) : te::Vec2(0.5f, 0.5f);
    boardNode->setAnchorPoint(anchor);
    const float t = ZoomTarget(frame_);
    AnimateBoardScale(t, kScaleActionTag);
    const BoardBounds b = ::GetBoundary(frame_, {anchor.x, anchor.y}, t);
    const te::Vec2 p = boardNode->getPosition();
    boardNode->setPosition(
        te::Vec2(RaiseThenLower(p.x, b.minX, b.maxX), RaiseThenLower(p.y, b.minY, b.maxY)));
    OnScaling(t);
}

void DrawPanel::OnBtnZoomTool()
{
    const float s = boardNode->getScale();
    const float minScale = frame_.minScale;
    if (SameFloat(s, minScale)) {
        if (lastFillScale > minScale) {
            AnimateBoardScale(lastFillScale, kScaleActionTag);
            boardNode->setAnchorPoint(lastFillAnchor);
            AnimateBoardMove({lastFillPos.x, lastFillPos.y}, kMoveActionTag);
            OnScaling(lastFillScale);
        } else {
            AutoZoomIn();
        }
    } else if (s > minScale) {
        ScaleToMin();
    }
}

void DrawPanel::OnBtnDeleteTool()
{
    SelectColor(nullptr);
    tools_.EnterErase();
}

void DrawPanel::OnBtnClearTool()
{
    if (!isHalf) return;
    tileLayer->ClearAll();
    model_.ClearFills();
    draw_half();
    palette_.ShowAllCompletedMarks();
    // The mirror line left with the finished picture; the right half is open again.
    if (!boardNode->getChildByName("line")) AddMirrorLine();
}
