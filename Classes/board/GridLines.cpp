#include "board/GridLines.h"

#include "engine/render/QuadVertices.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// One opaque white pixel, tinted per quad: the lines are solid colour.
te::Texture* WhitePixel()
{
    static const char* const kKey = "board:white-pixel";
    te::TextureCache& cache = te::TextureCache::instance();
    if (te::Texture* t = cache.getTextureForKey(kKey)) return t;
    const uint8_t rgba[4] = {255, 255, 255, 255};
    te::Texture* t = te::Texture::createFromRGBA(rgba, 1, 1);
    if (!t) return nullptr;
    t->setAliasTexParameters();
    cache.addTexture(kKey, t);
    return t;
}

} // namespace

GridLines* GridLines::create(const std::vector<bool>& marked, int cols, int rows, te::Color4B color,
                             float lineWidth)
{
    return te::createAutoreleased<GridLines>(marked, cols, rows, color, lineWidth);
}

bool GridLines::init(const std::vector<bool>& marked, int cols, int rows, te::Color4B color, float lineWidth)
{
    if (cols <= 0 || rows <= 0 || marked.size() != size_t(cols) * size_t(rows)) return false;
    white_ = WhitePixel();
    if (!white_) return false;
    cols_ = cols;
    rows_ = rows;
    color_ = color;
    lineWidth_ = lineWidth;
    auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < cols && y < rows && marked[size_t(x) + size_t(cols) * size_t(y)];
    };
    // A boundary carries a line wherever a cell on either side has a grid square.
    Gather(
        cols + 1, rows, [&](int i, int y) { return at(i - 1, y) || at(i, y); }, vRuns_, vStart_);
    Gather(
        rows + 1, cols, [&](int j, int x) { return at(x, j - 1) || at(x, j); }, hRuns_, hStart_);
    setAnchorPoint(te::Vec2(0, 0));
    setContentSize(te::Size(float(cols) * kCellSize, float(rows) * kCellSize));
    return true;
}

void GridLines::Gather(int boundaries, int length, const std::function<bool(int, int)>& edge,
                       std::vector<Run>& runs, std::vector<uint32_t>& start)
{
    runs.clear();
    start.assign(size_t(boundaries) + 1, 0);
    for (int i = 0; i < boundaries; ++i) {
        start[size_t(i)] = uint32_t(runs.size());
        int from = -1;
        for (int p = 0; p <= length; ++p) {
            const bool on = p < length && edge(i, p);
            if (on && from < 0) from = p;
            if (!on && from >= 0) {
                runs.push_back({from, p});
                from = -1;
            }
        }
    }
    start[size_t(boundaries)] = uint32_t(runs.size());
    runs.shrink_to_fit();
}

int GridLines::PixelWidth(float scale) const
{
    const float w = std::round(lineWidth_ * std::fabs(scale));
    return w < 1 || !std::isfinite(w) ? 1 : int(std::min(w, 64.0f));
}

size_t GridLines::MemoryBytes() const
{
    return (vRuns_.capacity() + hRuns_.capacity()) * sizeof(Run) +
           (vStart_.capacity() + hStart_.capacity()) * sizeof(uint32_t) +
           vertices_.capacity() * sizeof(SDL_Vertex);
}

void GridLines::draw(te::Renderer& renderer, const te::AffineTransform& t, bool)
{
    const size_t quads = BuildQuads(t, renderer.clipRect());
    if (quads > 0)
        renderer.drawQuadRun(white_.get(), false, te::BlendMode::Normal, vertices_.data(), int(quads));
}

void GridLines::AddQuad(float x0, float y0, float x1, float y1, SDL_Color color)
{
    // In window pixels, where y grows downwards: y1 is the bottom edge.
    const te::Vec2 corners[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    te::appendQuad(vertices_, corners, color);
}

size_t GridLines::BuildQuads(const te::AffineTransform& t, const te::Rect& clip)
{
    vertices_.clear();
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0 || color_.a == 0 || !t.isAxisAligned()) return 0;
    const te::Color3B tint = getDisplayedColor();
    SDL_Color color;
    color.r = uint8_t(color_.r * tint.r / 255);
    color.g = uint8_t(color_.g * tint.g / 255);
    color.b = uint8_t(color_.b * tint.b / 255);
    color.a = uint8_t(color_.a * opacity / 255);

    // The visible boundaries and cells, in cell units.
    const te::Rect local = t.inverted().apply(clip);
    if (!(std::isfinite(local.getMinX()) && std::isfinite(local.getMinY()) &&
          std::isfinite(local.getMaxX()) && std::isfinite(local.getMaxY())))
        return 0;
    const float cs = float(kCellSize);
    auto cellRange = [cs](float lo, float hi, int limit, int& first, int& last) {
        first = int(std::max(0.0f, std::floor(std::max(-1.0f, lo / cs))));
        last = int(std::min(float(limit), std::floor(std::min(float(limit) + 1, hi / cs))));
    };
    int x0, x1, y0, y1;
    cellRange(local.getMinX(), local.getMaxX(), cols_, x0, x1);
    cellRange(local.getMinY(), local.getMaxY(), rows_, y0, y1);
    if (x0 > x1 || y0 > y1) return 0;

    // Whole pixels: a line of width w covers [round(p - w / 2), + w) across,
    // and reaches half a width past its run's ends so lines meet at corners.
    const float wx = float(PixelWidth(t.a)), wy = float(PixelWidth(t.d));
    auto edgeX = [&](float bx) { return std::round(t.a * bx + t.tx - wx * 0.5f); };
    auto edgeY = [&](float by) { return std::round(t.d * by + t.ty - wy * 0.5f); };

    for (int i = x0; i <= x1; ++i) {
        const float left = edgeX(float(i) * cs);
        for (uint32_t r = vStart_[size_t(i)]; r < vStart_[size_t(i) + 1]; ++r) {
            const Run run = vRuns_[r];
            if (run.to < y0 || run.from > y1 + 1) continue;
            const int from = std::max(run.from, y0), to = std::min(run.to, y1 + 1);
            const float a = edgeY(float(from) * cs), b = edgeY(float(to) * cs);
            AddQuad(left, std::min(a, b), left + wx, std::max(a, b) + wy, color);
        }
    }
    for (int j = y0; j <= y1; ++j) {
        const float top = edgeY(float(j) * cs);
        for (uint32_t r = hStart_[size_t(j)]; r < hStart_[size_t(j) + 1]; ++r) {
            const Run run = hRuns_[r];
            if (run.to < x0 || run.from > x1 + 1) continue;
            const int from = std::max(run.from, x0), to = std::min(run.to, x1 + 1);
            const float a = edgeX(float(from) * cs), b = edgeX(float(to) * cs);
            AddQuad(std::min(a, b), top, std::max(a, b) + wx, top + wy, color);
        }
    }
    return vertices_.size() / 4;
}
