// CanvasPane: the canvas on the editor's screen — the node that pans and
// zooms, the view of the document's cells on it, and the grid between them
// (faint at rest, full when zoomed in). It is what the editor's gestures move.
#pragma once

#include "editor/logic/Canvas.h"
#include "editor/logic/CanvasGeometry.h"

#include "engine/core/Color.h"
#include "engine/core/Math.h"

class CanvasView;

namespace te {
class DrawNode;
class Node;
} // namespace te

class CanvasPane
{
public:
    // Places a window of this size: the canvas of 100 × 100 cells rests 200
    // points under its top, as wide as the window or, on a wide window, as
    // tall as the room above the palette lets it be, in whole points a cell.
    explicit CanvasPane(te::Vec2 window);
    // Adds the canvas ("canvas") to parent at z, showing canvas; false when
    // its view cannot be made.
    bool Build(te::Node* parent, int z, const Canvas* canvas);

    te::Node* Node() const { return node_; }
    int CellSize() const { return cellSize_; }
    // Where the canvas's centre rests, in window points from the bottom.
    float HomeY() const { return float(homeY_); }
    // The cell under a window point (outside the canvas: off its range).
    CellXY CellAt(te::Vec2 point) const;

    CanvasPoint Position() const;
    float Scale() const;
    // Where a gesture puts the canvas: at once, stopping a snap under way.
    void SetTransform(CanvasPoint position, float scale);
    // Glides there (0.2 s).
    void SnapTo(CanvasPoint position, float scale);

    // Per frame: the full grid shows only when the cells are large enough,
    // the faint one otherwise.
    void UpdateGrid();
    bool GridShown() const;
    bool FineGridShown() const;

private:
    te::DrawNode* AddGrid(float lineWidth, te::Color4F colour, const char* name);
    void BuildGrid();

    te::Vec2 window_;
    int cellSize_ = 7;
    int homeY_ = 0;
    te::Node* node_ = nullptr;
    te::DrawNode* grid_ = nullptr;
    te::DrawNode* fineGrid_ = nullptr;
};
