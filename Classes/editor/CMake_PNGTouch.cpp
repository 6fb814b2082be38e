// The canvas surface the gestures drive, and the per-frame step.
#include "editor/CMake_PNG.h"

#include "editor/CDrawPNGLoad.h"

#include "engine/actions/IntervalActions.h"
#include "engine/scene/DrawNode.h"
#include "engine/ui/Button.h"

namespace {
// The snap back's move and scale share a tag, so a new gesture stops both.
constexpr int kSnapActionTag = 0x5a9;
} // namespace

CanvasPoint CMake_PNG::CanvasPosition() const
{
    return CanvasPoint{canvasNode->getPositionX(), canvasNode->getPositionY()};
}

float CMake_PNG::CanvasScale() const
{
    return canvasNode->getScale();
}

void CMake_PNG::SetCanvasTransform(CanvasPoint position, float scale)
{
    canvasNode->stopAllActionsByTag(kSnapActionTag);
    canvasNode->setPosition(position.x, position.y);
    if (scale != canvasNode->getScale()) canvasNode->setScale(scale);
}

void CMake_PNG::SnapCanvasTo(CanvasPoint position, float scale)
{
    canvasNode->stopAllActionsByTag(kSnapActionTag);
    // One move to a target clamped on both axes: two moves on one node would
    // fight over its position.
    te::Action* move = te::MoveTo::create(0.2f, te::Vec2(position.x, position.y));
    te::Action* action = move;
    if (scale != canvasNode->getScale()) action = te::Spawn::create({move, te::ScaleTo::create(0.2f, scale)});
    action->setTag(kSnapActionTag);
    canvasNode->runAction(action);
}

CellXY CMake_PNG::CellAt(te::Vec2 point) const
{
    return PointToCell(CanvasPoint{point.x, point.y}, CanvasPosition(), CanvasScale(), cellSize);
}

bool CMake_PNG::StrokeAt(CanvasPoint window)
{
    const te::Vec2 p(window.x, window.y);
    return eraseMode ? abrase(p) : drawBox(p);
}

void CMake_PNG::TapAt(CanvasPoint window)
{
    const te::Vec2 p(window.x, window.y);
    if (eraseMode)
        abrase(p);
    else if (fillMode)
        dye(p);
    else
        drawBox(p);
    doc_->Commit();
    refreshBtnState();
}

void CMake_PNG::StrokeEnded()
{
    doc_->Commit();
    refreshBtnState();
}

bool CMake_PNG::GridShown() const
{
    return gridLines && gridLines->isVisible();
}

void CMake_PNG::update(float dt)
{
    gridLines->setVisible(canvasNode->getScale() > 1.1f);
    if (stampOverlay && stampOkButton) {
        const CanvasPoint at =
            PatternCorner(CanvasPosition(), CanvasScale(),
                          CanvasPoint{stampOverlay->getPositionX(), stampOverlay->getPositionY()},
                          stampOverlay->getSizeWidth(), stampOverlay->getSizeHeight());
        stampOkButton->setPosition(at.x, at.y);
    }
    gestures_->Update(dt);
}
