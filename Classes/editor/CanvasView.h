// CanvasView: the editor canvas's 10,000 cells drawn in one call.
//
// The cells' truth is the document's RGB array; the view keeps no copy and
// reads it as it draws, so painting is only a change of that array. A frame
// builds quads for the cells inside the window (all of them at rest, a few
// when zoomed in) into a buffer kept between frames, and sends them as one
// run. The board's CellLayer does the same for pictures, but it is sized for
// the board's cells and looks and lives in the board's room; the editor needs
// one look (a tinted square) and must not link the board.
#pragma once

#include "editor/logic/Canvas.h"

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <SDL.h>

#include <vector>

class CanvasView : public te::Node
{
public:
    // The canvas is centred on the node's origin; cell edge in points.
    static CanvasView* create(const Canvas* canvas, te::Texture* cellTexture, float cellSize);
    using te::Node::init;
    bool init(const Canvas* canvas, te::Texture* cellTexture, float cellSize);

    void draw(te::Renderer& renderer, const te::AffineTransform& toView, bool transformChanged) override;
    // The quads of the cells inside clip (pixels), without drawing them.
    size_t BuildQuads(const te::AffineTransform& toView, const te::Rect& clip);

private:
    const Canvas* canvas_ = nullptr;
    te::RefPtr<te::Texture> texture_;
    float cell_ = 7;
    std::vector<SDL_Vertex> vertices_;
    std::vector<float> columnX_, rowY_; // pixel edges of the visible columns and rows
};
