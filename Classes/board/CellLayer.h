// CellLayer: one quad per marked cell of a picture's grid, drawn in one call.
//
// The board's grid squares, numbers, highlight and tiles each live in one of
// these. A layer keeps a look and a colour per cell in flat arrays, so a
// million-cell picture costs a few bytes a cell instead of a node per cell;
// changing a cell updates it in place, and a frame builds quads only for the
// cells inside the window, so a zoomed-in board draws just what is visible.
#pragma once

#include "board/logic/BoardTypes.h"

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

class CellLayer : public te::Node
{
public:
    static CellLayer* create(te::Texture* texture, int cols, int rows);
    using te::Node::init;
    bool init(te::Texture* texture, int cols, int rows);

    // A region of the texture (pixels from its top-left) and the quad it
    // covers, relative to a cell's lower-left corner. Returns the look's id.
    int AddLook(const te::Rect& textureRect, bool rotated, const te::Rect& quad);
    // The whole texture with its lower-left corner on the cell's.
    int AddWholeTextureLook();

    // key = x + cols * y, y from the bottom. Keys outside the grid are ignored.
    void SetCell(int key, int look, te::Color4B color);
    void ClearCell(int key);
    void ClearAll();
    bool HasCell(int key) const;
    te::Color4B CellColor(int key) const;
    // Bytes held by the layer's arrays (for the record of the board's memory).
    size_t MemoryBytes() const;

    void draw(te::Renderer& renderer, const te::AffineTransform& toView, bool transformChanged) override;
    // Builds the quads of the cells inside clip (pixels) for a node-to-pixel
    // transform, without drawing them; returns their number. dropEmpty leaves
    // out the cells whose rounded pixel rectangle is empty (see
    // Renderer::dropsEmptyCopies).
    size_t BuildQuads(const te::AffineTransform& toView, const te::Rect& clip, bool dropEmpty = false);
    const std::vector<SDL_Vertex>& Quads() const { return vertices_; }

    // `over` is a sibling placed as this layer is and drawn after it: where it
    // shows an opaque look that holds all of this layer's looks, nothing of
    // this layer can show, so those cells are left out. Null stops that.
    void SetCoveredBy(CellLayer* over);

private:
    struct Look
    {
        SDL_FPoint uv[4]; // texture coordinates of the quad's corners (BL, BR, TR, TL)
        te::Rect quad;
    };
    bool InGrid(int key) const { return key >= 0 && size_t(key) < looks_.size(); }
    // For each of the cover's looks, whether it hides a cell of this layer
    // (see SetCoveredBy); false when the cover cannot hide anything now.
    bool CoveringLooks(const te::AffineTransform& toView);

    te::RefPtr<te::Texture> texture_;
    int cols_ = 0, rows_ = 0;
    std::vector<Look> lookTable_;
    std::vector<uint16_t> looks_; // look id + 1 per cell, 0 = nothing drawn
    std::vector<te::Color4B> colors_;
    size_t marked_ = 0;
    float margin_ = 0; // how far a look's quad reaches out of its cell
    std::vector<SDL_Vertex> vertices_;
    std::vector<uint8_t> emptyColumns_, emptyRows_;
    te::RefPtr<CellLayer> cover_;
    std::vector<uint8_t> coveringLooks_;
};
