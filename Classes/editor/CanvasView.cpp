#include "editor/CanvasView.h"

#include "engine/render/QuadVertices.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

CanvasView* CanvasView::create(const Canvas* canvas, te::Texture* cellTexture, float cellSize)
{
    return te::createAutoreleased<CanvasView>(canvas, cellTexture, cellSize);
}

bool CanvasView::init(const Canvas* canvas, te::Texture* cellTexture, float cellSize)
{
    if (!canvas || !cellTexture || cellSize <= 0) return false;
    canvas_ = canvas;
    texture_ = cellTexture;
    cell_ = cellSize;
    vertices_.reserve(size_t(Canvas::kCells) * 4);
    columnX_.reserve(Canvas::kColumns + 1);
    rowY_.reserve(Canvas::kRows + 1);
    return true;
}

void CanvasView::draw(te::Renderer& renderer, const te::AffineTransform& t, bool)
{
    const size_t quads = BuildQuads(t, renderer.clipRect());
    if (quads > 0)
        renderer.drawQuadRun(texture_.get(), false, te::BlendMode::Normal, vertices_.data(), int(quads));
}

size_t CanvasView::BuildQuads(const te::AffineTransform& t, const te::Rect& clip)
{
    vertices_.clear();
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return 0;
    const float half = 50 * cell_;
    const te::Rect local = t.inverted().apply(clip);
    if (!(std::isfinite(local.getMinX()) && std::isfinite(local.getMaxX()) &&
          std::isfinite(local.getMinY()) && std::isfinite(local.getMaxY())))
        return 0;
    const int x0 = std::max(0, int(std::floor((local.getMinX() + half) / cell_)));
    const int x1 = std::min(Canvas::kColumns - 1, int(std::floor((local.getMaxX() + half) / cell_)));
    const int y0 = std::max(0, int(std::floor((local.getMinY() + half) / cell_)));
    const int y1 = std::min(Canvas::kRows - 1, int(std::floor((local.getMaxY() + half) / cell_)));
    if (x0 > x1 || y0 > y1) return 0;
    // The editor never rotates the canvas: the edges of a column or a row are
    // the same for all its cells, so each is transformed once.
    columnX_.clear();
    rowY_.clear();
    for (int x = x0; x <= x1 + 1; ++x)
        columnX_.push_back(t.applyVector(te::Vec2(float(x) * cell_ - half, 0)).x);
    for (int y = y0; y <= y1 + 1; ++y) rowY_.push_back(t.applyVector(te::Vec2(0, float(y) * cell_ - half)).y);
    const te::Vec2 origin = t.apply(te::Vec2(0, 0));
    const te::Color3B tint = getDisplayedColor();
    for (int x = x0; x <= x1; ++x) {
        const float left = origin.x + columnX_[x - x0], right = origin.x + columnX_[x - x0 + 1];
        for (int y = y0; y <= y1; ++y) {
            const Rgb c = canvas_->At(x, y);
            const SDL_Color color{uint8_t(c.r * tint.r / 255), uint8_t(c.g * tint.g / 255),
                                  uint8_t(c.b * tint.b / 255), opacity};
            const float bottom = origin.y + rowY_[y - y0], top = origin.y + rowY_[y - y0 + 1];
            const te::Vec2 corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
            te::appendQuad(vertices_, corners, color);
        }
    }
    return vertices_.size() / 4;
}
