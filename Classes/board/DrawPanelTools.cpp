// The tool bar: paint bucket, hint, zoom, and on half pictures delete and clear;
// plus the one-time auto zoom to the selected colour.
#include "board/DrawPanel.h"

#include "board/logic/AreaWalk.h"
#include "board/logic/CellScan.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/Log.h"
#include "engine/scene/DrawNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

#include <algorithm>

namespace {

constexpr int kHintMarkerZ = 20;

} // namespace

void DrawPanel::InitDrawTools()
{
    drawTools = te::ui::loadLayout("res/draw_tool.csb");
    if (!drawTools) {
        te::logLine("board: res/draw_tool.csb not loaded, the board has no tool bar");
        return;
    }
    drawTools->setName("tools");
    float h = 0;
    if (te::Node* bg = te::ui::findNode(drawTools, "bg")) {
        h = bg->getContentSize().height;
        bg->setContentSize(te::Size(winSize.x, h));
    }
    drawTools->setPosition(te::Vec2(winSize.x * 0.5f, paletteBarHeight + h * 0.5f));
    addChild(drawTools);
    auto button = [this](const char* name) {
        return dynamic_cast<te::ui::Button*>(drawTools->getChildByName(name));
    };
    paintToolButton = button("paint");
    tipToolButton = button("tip");
    zoomToolButton = button("zoom");
    deleteToolButton = button("delete");
    clearToolButton = button("clear");
    brushMark = te::ui::findNode(drawTools, "brush");
    auto bind = [this](te::ui::Button* b, void (DrawPanel::*handler)()) {
        if (!b) return;
        b->addClickEventListener([this, handler](te::Ref*) {
            if (closing_ || !loaded_) return;
            (this->*handler)();
        });
    };
    bind(paintToolButton, &DrawPanel::OnBtnPaintTool);
    bind(tipToolButton, &DrawPanel::OnBtnTipTool);
    bind(zoomToolButton, &DrawPanel::OnBtnZoomTool);
    bind(deleteToolButton, &DrawPanel::OnBtnDeleteTool);
    bind(clearToolButton, &DrawPanel::OnBtnClearTool);
    if (brushMark) {
        brushMark->setPositionX(70 - winSize.x * 0.5f);
        brushMark->setVisible(false);
    }
}

void DrawPanel::SetPaintIcon(bool bucket)
{
    if (!paintToolButton) return;
    const char* icon = bucket ? "res/ui2_tool_paint_2.png" : "res/ui2_tool_paint_1.png";
    paintToolButton->loadTextures(icon, icon);
}

void DrawPanel::OnBtnPaintTool()
{
    SetPaintIcon(true);
    SelectColor(nullptr);
    bucketMode = true;
}

void DrawPanel::GetGridsByPoint(int y, int x, int colorNum, std::vector<int>& cells)
{
    CollectArea(model_, y, x, colorNum, cells);
}

void DrawPanel::DoPaintBucket(const te::Vec2& p)
{
    if (!loaded_ || closing_) return;
    const int x = CellIndexOf(p.x), y = CellIndexOf(p.y);
    const int k = model_.GetGridColorNum(y, x);
    if (k <= 0) return;
    std::vector<int> cells;
    GetGridsByPoint(y, x, k, cells);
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
}

void DrawPanel::OnBtnTipTool()
{
    if (selColorNum <= 0 || GetColorRemain(selColorNum) <= 0) {
        for (int k = 1; k <= model_.colorCount(); ++k)
            if (model_.GetColorRemain(k) > 0) {
                SelectColor(GetColorButton(k));
                break;
            }
    }
    if (selColorNum <= 0 || GetColorRemain(selColorNum) <= 0) return;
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
    const CellPos cell = FirstOpenCellOfColor(model_, selColorNum);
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

void DrawPanel::AutoZoomIn()
{
    autoZoom = false;
    if (!SameFloat(boardNode->getScale(), frame_.minScale)) return;
    // A picture so small that its fit is already the largest scale has
    // nothing to zoom into; re-anchoring would only push it off centre.
    if (ZoomTarget(frame_) <= frame_.minScale) return;
    const CellPos cell = FirstCellOfColor(model_, selColorNum);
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
    eraseMode = true;
    if (deleteToolButton)
        if (te::Node* on = deleteToolButton->getChildByName("onSelect")) on->setVisible(true);
}

void DrawPanel::OnBtnClearTool()
{
    if (!isHalf) return;
    tileLayer->ClearAll();
    model_.ClearFills();
    draw_half();
    UpdateAllColorCompletedTag();
    // The mirror line left with the finished picture; the right half is open again.
    if (!boardNode->getChildByName("line")) AddMirrorLine();
}
