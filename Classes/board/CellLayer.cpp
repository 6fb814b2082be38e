#include "board/CellLayer.h"

#include "engine/render/QuadVertices.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

CellLayer* CellLayer::create(te::Texture* texture, int cols, int rows)
{
    return te::createAutoreleased<CellLayer>(texture, cols, rows);
}

bool CellLayer::init(te::Texture* texture, int cols, int rows)
{
    if (!texture || cols <= 0 || rows <= 0) return false;
    texture_ = texture;
    cols_ = cols;
    rows_ = rows;
    const size_t count = size_t(cols) * size_t(rows);
    looks_.assign(count, 0);
    colors_.assign(count, te::Color4B(255, 255, 255, 255));
    setAnchorPoint(te::Vec2(0, 0));
    setContentSize(te::Size(float(cols) * kCellSize, float(rows) * kCellSize));
    return true;
}

int CellLayer::AddLook(const te::Rect& r, bool rotated, const te::Rect& quad)
{
    const float tw = float(std::max(1, texture_->getPixelsWide()));
    const float th = float(std::max(1, texture_->getPixelsHigh()));
    Look look;
    look.quad = quad;
    // A rotated region is stored turned a quarter clockwise in the texture.
    const float w = rotated ? r.size.height : r.size.width;
    const float h = rotated ? r.size.width : r.size.height;
    const float u0 = r.origin.x / tw, v0 = r.origin.y / th;
    const float u1 = (r.origin.x + w) / tw, v1 = (r.origin.y + h) / th;
    const SDL_FPoint upright[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    const SDL_FPoint turned[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    std::copy(rotated ? turned : upright, (rotated ? turned : upright) + 4, look.uv);
    lookTable_.push_back(look);
    const float reach = std::max(
        {-quad.getMinX(), -quad.getMinY(), quad.getMaxX() - kCellSize, quad.getMaxY() - kCellSize, 0.0f});
    margin_ = std::max(margin_, reach);
    return int(lookTable_.size()) - 1;
}

int CellLayer::AddWholeTextureLook()
{
    const float w = float(texture_->getPixelsWide()), h = float(texture_->getPixelsHigh());
    return AddLook(te::Rect(0, 0, w, h), false, te::Rect(0, 0, w, h));
}

void CellLayer::SetCell(int key, int look, te::Color4B color)
{
    if (!InGrid(key) || look < 0 || look >= int(lookTable_.size())) return;
    if (looks_[key] == 0) ++marked_;
    looks_[key] = uint16_t(look + 1);
    colors_[key] = color;
}

void CellLayer::ClearCell(int key)
{
    if (!InGrid(key) || looks_[key] == 0) return;
    looks_[key] = 0;
    --marked_;
}

void CellLayer::ClearAll()
{
    std::fill(looks_.begin(), looks_.end(), 0);
    marked_ = 0;
}

bool CellLayer::HasCell(int key) const
{
    return InGrid(key) && looks_[key] != 0;
}

te::Color4B CellLayer::CellColor(int key) const
{
    return InGrid(key) ? colors_[key] : te::Color4B();
}

size_t CellLayer::MemoryBytes() const
{
    return looks_.capacity() * sizeof(uint16_t) + colors_.capacity() * sizeof(te::Color4B) +
           vertices_.capacity() * sizeof(SDL_Vertex) + lookTable_.capacity() * sizeof(Look);
}

void CellLayer::SetCoveredBy(CellLayer* over)
{
    cover_ = over != this ? over : nullptr;
}

bool CellLayer::CoveringLooks(const te::AffineTransform& t)
{
    const CellLayer* c = cover_.get();
    // Rounded to whole pixels edge by edge, a rectangle inside another stays
    // inside it only while the transform keeps rectangles upright.
    if (!c || lookTable_.empty() || c->marked_ == 0 || t.b != 0 || t.c != 0) return false;
    if (c->cols_ != cols_ || c->rows_ != rows_) return false;
    if (!c->isVisible() || c->getDisplayedOpacity() != 255 || c->getParent() != getParent()) return false;
    const te::AffineTransform& mine = getNodeToParentTransform();
    const te::AffineTransform& theirs = c->getNodeToParentTransform();
    if (mine.a != theirs.a || mine.b != theirs.b || mine.c != theirs.c || mine.d != theirs.d ||
        mine.tx != theirs.tx || mine.ty != theirs.ty)
        return false;
    // Only a texture opaque everywhere: a look's region may be rotated or
    // sampled linearly across its edge.
    const te::Image& image = c->texture_->getImage();
    if (image.rgba.empty() || image.rgba.size() > (size_t(1) << 18)) return false;
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return false;
    float x0 = lookTable_[0].quad.getMinX(), y0 = lookTable_[0].quad.getMinY();
    float x1 = lookTable_[0].quad.getMaxX(), y1 = lookTable_[0].quad.getMaxY();
    for (const Look& look : lookTable_) {
        x0 = std::min(x0, look.quad.getMinX());
        y0 = std::min(y0, look.quad.getMinY());
        x1 = std::max(x1, look.quad.getMaxX());
        y1 = std::max(y1, look.quad.getMaxY());
    }
    coveringLooks_.assign(c->lookTable_.size(), 0);
    bool any = false;
    for (size_t i = 0; i < c->lookTable_.size(); ++i) {
        const te::Rect& q = c->lookTable_[i].quad;
        coveringLooks_[i] = q.getMinX() <= x0 && q.getMinY() <= y0 && q.getMaxX() >= x1 && q.getMaxY() >= y1;
        any = any || coveringLooks_[i];
    }
    return any;
}

void CellLayer::draw(te::Renderer& renderer, const te::AffineTransform& t, bool)
{
    const size_t quads = BuildQuads(t, renderer.clipRect(), renderer.dropsEmptyCopies());
    if (quads > 0)
        renderer.drawQuadRun(texture_.get(), false, te::BlendMode::Normal, vertices_.data(), int(quads));
}

size_t CellLayer::BuildQuads(const te::AffineTransform& t, const te::Rect& clip, bool dropEmpty)
{
    vertices_.clear();
    if (marked_ == 0) return 0;
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return 0;
    // The window in cell units: only those cells can show.
    const te::Rect local = t.inverted().apply(clip);
    const float cs = float(kCellSize);
    if (!(std::isfinite(local.getMinX()) && std::isfinite(local.getMinY()) &&
          std::isfinite(local.getMaxX()) && std::isfinite(local.getMaxY())))
        return 0;
    const int x0 = std::max(0, int(std::max(-1.0f, std::floor((local.getMinX() - margin_) / cs))));
    const int y0 = std::max(0, int(std::max(-1.0f, std::floor((local.getMinY() - margin_) / cs))));
    const int x1 =
        std::min(cols_ - 1, int(std::min(float(cols_), std::floor((local.getMaxX() + margin_) / cs))));
    const int y1 =
        std::min(rows_ - 1, int(std::min(float(rows_), std::floor((local.getMaxY() + margin_) / cs))));
    if (x0 > x1 || y0 > y1) return 0;
    const te::Color3B tint = getDisplayedColor();
    const CellLayer* cover = CoveringLooks(t) ? cover_.get() : nullptr;
    // A picture smaller on screen than its grid: most cells round to no
    // pixel at all, and a renderer that draws such a copy as nothing is spared
    // them. With one look and an upright transform a column's (or row's)
    // pixels do not depend on the row (column), so both are found once.
    const bool byLines = dropEmpty && lookTable_.size() == 1 && t.b == 0 && t.c == 0;
    if (byLines) {
        const Look& look = lookTable_[0];
        const float cs2 = float(kCellSize);
        const auto empty = [](float a, float b) {
            return std::round(std::min(a, b)) == std::round(std::max(a, b));
        };
        emptyColumns_.assign(size_t(cols_), 0);
        emptyRows_.assign(size_t(rows_), 0);
        for (int x = x0; x <= x1; ++x) {
            const float bx = float(x) * cs2;
            emptyColumns_[size_t(x)] =
                empty(t.apply({bx + look.quad.getMinX(), 0}).x, t.apply({bx + look.quad.getMaxX(), 0}).x);
        }
        for (int y = y0; y <= y1; ++y) {
            const float by = float(y) * cs2;
            emptyRows_[size_t(y)] =
                empty(t.apply({0, by + look.quad.getMinY()}).y, t.apply({0, by + look.quad.getMaxY()}).y);
        }
    }
    // Two loops, so the one without a cover tests nothing for it.
    const auto build = [&](auto hidden) {
        for (int y = y0; y <= y1; ++y) {
            if (byLines && emptyRows_[size_t(y)]) continue;
            const size_t row = size_t(y) * size_t(cols_);
            for (int x = x0; x <= x1; ++x) {
                const uint16_t id = looks_[row + x];
                if (id == 0) continue;
                if (byLines && emptyColumns_[size_t(x)]) continue;
                if (hidden(row + x)) continue;
                const Look& look = lookTable_[id - 1];
                const te::Color4B c = colors_[row + x];
                if (c.a == 0) continue;
                SDL_Color color;
                color.r = uint8_t(c.r * tint.r / 255);
                color.g = uint8_t(c.g * tint.g / 255);
                color.b = uint8_t(c.b * tint.b / 255);
                color.a = uint8_t(c.a * opacity / 255);
                const float bx = float(x) * cs, by = float(y) * cs;
                const te::Vec2 corners[4] = {
                    {bx + look.quad.getMinX(), by + look.quad.getMinY()},
                    {bx + look.quad.getMaxX(), by + look.quad.getMinY()},
                    {bx + look.quad.getMaxX(), by + look.quad.getMaxY()},
                    {bx + look.quad.getMinX(), by + look.quad.getMaxY()},
                };
                te::Vec2 p[4];
                for (int i = 0; i < 4; ++i) p[i] = t.apply(corners[i]);
                if (dropEmpty && !byLines &&
                    (std::round(std::min(p[0].x, p[1].x)) == std::round(std::max(p[0].x, p[1].x)) ||
                     std::round(std::min(p[0].y, p[3].y)) == std::round(std::max(p[0].y, p[3].y))))
                    continue;
                te::appendQuad(vertices_, p, color, look.uv);
            }
        }
    };
    if (cover)
        build([&](size_t k) {
            const uint16_t over = cover->looks_[k];
            return over != 0 && coveringLooks_[over - 1] && cover->colors_[k].a == 255;
        });
    else
        build([](size_t) { return false; });
    return vertices_.size() / 4;
}
