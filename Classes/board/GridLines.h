// GridLines: the board's grid as lines drawn at the window's own pixels.
//
// Every edge of a numbered cell is part of a line; the lines are gathered
// once into runs along each cell boundary, and a frame draws each visible run
// as one solid quad whose width is a whole number of window pixels, never
// less than one. A grid texture shrunk below its own size loses its thin
// lines between pixels; these keep every boundary at every scale, and cost a
// quad per run instead of one per cell.
#pragma once

#include "board/logic/BoardTypes.h"

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

class GridLines : public te::Node
{
public:
    // marked[x + cols * y] (y from the bottom) is true for a cell with a grid square.
    static GridLines* create(const std::vector<bool>& marked, int cols, int rows, te::Color4B color,
                             float lineWidth);
    using te::Node::init;
    bool init(const std::vector<bool>& marked, int cols, int rows, te::Color4B color, float lineWidth);

    // Window pixels of a line at a board-to-window scale.
    int PixelWidth(float scale) const;
    // Runs along all boundaries (what a frame showing the whole board draws).
    size_t RunCount() const { return vRuns_.size() + hRuns_.size(); }
    size_t MemoryBytes() const;

    void draw(te::Renderer& renderer, const te::AffineTransform& toView, bool transformChanged) override;
    // Builds the quads of the runs inside clip (pixels) without drawing them.
    size_t BuildQuads(const te::AffineTransform& toView, const te::Rect& clip);
    const std::vector<SDL_Vertex>& Quads() const { return vertices_; }

private:
    struct Run
    {
        int from, to; // cells along the boundary, to exclusive
    };
    // runs of boundary i are runs[start[i] .. start[i + 1])
    static void Gather(int boundaries, int length, const std::function<bool(int, int)>& edge,
                       std::vector<Run>& runs, std::vector<uint32_t>& start);
    void AddQuad(float x0, float y0, float x1, float y1, SDL_Color color);

    te::RefPtr<te::Texture> white_;
    int cols_ = 0, rows_ = 0;
    te::Color4B color_;
    float lineWidth_ = 2;
    std::vector<Run> vRuns_, hRuns_; // vertical boundaries x = 0 … cols, horizontal y = 0 … rows
    std::vector<uint32_t> vStart_, hStart_;
    std::vector<SDL_Vertex> vertices_;
};
