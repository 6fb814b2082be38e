#include "editor/CanvasPane.h"

#include "editor/CanvasView.h"

#include "engine/actions/IntervalActions.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawNode.h"

#include <algorithm>

namespace {
// The snap back's move and scale share a tag, so a new gesture stops both.
constexpr int kSnapActionTag = 0x5a9;
// Cells drawn larger than this scale show the full grid between them; smaller
// ones a faint one, so a cell can still be aimed at.
constexpr float kGridFromScale = 1.1f;

// The canvas rests this far under the window's top (the top row's buttons)
// and above its foot (the palette and the folded pattern strip).
constexpr float kTopRoom = 200, kFootRoom = 380;
} // namespace

CanvasPane::CanvasPane(te::Vec2 window)
    : window_(window), cellSize_(int(std::min(window.x, window.y - kTopRoom - kFootRoom) / 100)),
      homeY_(int(window.y - kTopRoom - float(cellSize_) * 50))
{
}

bool CanvasPane::Build(te::Node* parent, int z, const Canvas* canvas)
{
    node_ = te::Node::create();
    node_->setName("canvas");
    node_->setPosition(window_.x / 2, float(homeY_));
    parent->addChild(node_, z);
    te::Texture* box = te::TextureCache::instance().addImage("draw/ui_make_box.png");
    CanvasView* view = CanvasView::create(canvas, box, float(cellSize_));
    if (!view) return false;
    node_->addChild(view, 0);
    BuildGrid();
    return true;
}

te::DrawNode* CanvasPane::AddGrid(float lineWidth, te::Color4F colour, const char* name)
{
    te::DrawNode* grid = te::DrawNode::create(lineWidth);
    const float c = float(cellSize_), half = 50 * c;
    for (int j = 0; j <= 100; ++j) {
        const float at = float(j) * c - half;
        grid->drawLine(te::Vec2(at, -half), te::Vec2(at, half), colour);
        grid->drawLine(te::Vec2(-half, at), te::Vec2(half, at), colour);
    }
    node_->addChild(grid, 10, name);
    return grid;
}

void CanvasPane::BuildGrid()
{
    grid_ = AddGrid(3, te::Color4F(0.7f, 0.7f, 0.7f, 0.7f), "grid");
    grid_->setVisible(false);
    // Hairlines: a line is as wide in pixels at any zoom.
    fineGrid_ = AddGrid(1, te::Color4F(0.6f, 0.6f, 0.6f, 0.3f), "fine_grid");
}

CellXY CanvasPane::CellAt(te::Vec2 point) const
{
    return PointToCell(CanvasPoint{point.x, point.y}, Position(), Scale(), cellSize_);
}

CanvasPoint CanvasPane::Position() const
{
    return CanvasPoint{node_->getPositionX(), node_->getPositionY()};
}

float CanvasPane::Scale() const
{
    return node_->getScale();
}

void CanvasPane::SetTransform(CanvasPoint position, float scale)
{
    node_->stopAllActionsByTag(kSnapActionTag);
    node_->setPosition(position.x, position.y);
    if (scale != node_->getScale()) node_->setScale(scale);
}

void CanvasPane::SnapTo(CanvasPoint position, float scale)
{
    node_->stopAllActionsByTag(kSnapActionTag);
    // One move to a target clamped on both axes: two moves on one node would
    // fight over its position.
    te::Action* move = te::MoveTo::create(0.2f, te::Vec2(position.x, position.y));
    te::Action* action = move;
    if (scale != node_->getScale()) action = te::Spawn::create({move, te::ScaleTo::create(0.2f, scale)});
    action->setTag(kSnapActionTag);
    node_->runAction(action);
}

void CanvasPane::UpdateGrid()
{
    const bool zoomed = node_->getScale() > kGridFromScale;
    grid_->setVisible(zoomed);
    fineGrid_->setVisible(!zoomed);
}

bool CanvasPane::GridShown() const
{
    return grid_ && grid_->isVisible();
}

bool CanvasPane::FineGridShown() const
{
    return fineGrid_ && fineGrid_->isVisible();
}
