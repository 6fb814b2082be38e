#include "engine/scene/DrawNode.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace te {

DrawNode* DrawNode::create(float defaultLineWidth)
{
    return createAutoreleased<DrawNode>(defaultLineWidth);
}

bool DrawNode::init(float defaultLineWidth)
{
    lineWidth_ = defaultLineWidth > 0 ? defaultLineWidth : 1.f;
    return true;
}

void DrawNode::clear()
{
    triangles_.clear();
    lines_.clear();
}

void DrawNode::addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, const Color4F& color)
{
    for (Vec2 p : {a, b, c, c, d, a}) triangles_.push_back({p, color});
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color, float width)
{
    lines_.push_back({from, to, color, width > 0 ? width : lineWidth_});
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    Vec2 a = origin, b(destination.x, origin.y), c = destination, d(origin.x, destination.y);
    drawLine(a, b, color);
    drawLine(b, c, color);
    drawLine(c, d, color);
    drawLine(d, a, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    addQuad(origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y), color);
}

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4F& color)
{
    if (!(radius > 0)) return;
    constexpr int kSegments = 24;
    for (int i = 0; i < kSegments; ++i) {
        float a0 = float(i) / kSegments * 2.f * float(M_PI),
              a1 = float(i + 1) / kSegments * 2.f * float(M_PI);
        triangles_.push_back({centre, color});
        triangles_.push_back({centre + Vec2(std::cos(a0), std::sin(a0)) * radius, color});
        triangles_.push_back({centre + Vec2(std::cos(a1), std::sin(a1)) * radius, color});
    }
}

static SDL_Color toSdl(const Color4F& c, uint8_t opacity, const Color3B& tint)
{
    Color4B b(c);
    return SDL_Color{uint8_t(b.r * tint.r / 255), uint8_t(b.g * tint.g / 255), uint8_t(b.b * tint.b / 255),
                     uint8_t(b.a * opacity / 255)};
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& toView, bool)
{
    uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0 || (triangles_.empty() && lines_.empty())) return;
    const Color3B tint = getDisplayedColor();
    const Rect clip = renderer.clipRect();
    out_.clear();
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        SDL_Vertex v[3];
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (int k = 0; k < 3; ++k) {
            Vec2 p = toView.apply(triangles_[i + k].p);
            v[k] = {{p.x, p.y}, toSdl(triangles_[i + k].c, opacity, tint), {0, 0}};
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y),
            maxY = std::max(maxY, p.y);
        }
        if (maxX < clip.getMinX() || minX > clip.getMaxX() || maxY < clip.getMinY() || minY > clip.getMaxY())
            continue;
        out_.insert(out_.end(), v, v + 3);
    }
    // Lines keep their width in pixels at any zoom, as hairlines do.
    for (const Line& l : lines_) {
        Vec2 a = toView.apply(l.from), b = toView.apply(l.to);
        Vec2 dir = (b - a).normalized();
        if (dir == Vec2()) continue;
        Vec2 n = Vec2(-dir.y, dir.x) * (l.width * 0.5f);
        float minX = std::min(a.x, b.x) - l.width, maxX = std::max(a.x, b.x) + l.width;
        float minY = std::min(a.y, b.y) - l.width, maxY = std::max(a.y, b.y) + l.width;
        if (maxX < clip.getMinX() || minX > clip.getMaxX() || maxY < clip.getMinY() || minY > clip.getMaxY())
            continue;
        SDL_Color col = toSdl(l.color, opacity, tint);
        Vec2 q[4] = {a + n, b + n, b - n, a - n};
        for (int k : {0, 1, 2, 2, 3, 0}) out_.push_back({{q[k].x, q[k].y}, col, {0, 0}});
    }
    if (!out_.empty()) renderer.drawTriangles(BlendMode::Normal, out_.data(), int(out_.size()));
}

} // namespace te
