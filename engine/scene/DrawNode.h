// Lines, rectangles and dots drawn in node space. Lines (and rectangle
// outlines) keep their width in output pixels at any scale; solid rectangles
// and dots scale with the node.
#pragma once

#include "engine/scene/Node.h"

#include <SDL.h>
#include <vector>

namespace te {

class DrawNode : public Node
{
public:
    static DrawNode* create(float defaultLineWidth = 1.f);
    using Node::init;
    bool init(float defaultLineWidth);

    void setLineWidth(float width) { lineWidth_ = width; }
    float getLineWidth() const { return lineWidth_; }
    // A segment `width` points thick (the default line width when < 0).
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color, float width = -1.f);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawDot(const Vec2& centre, float radius, const Color4F& color);
    void clear();
    bool empty() const { return triangles_.empty() && lines_.empty(); }

    void draw(Renderer& renderer, const AffineTransform& toView, bool transformChanged) override;

private:
    struct Vertex
    {
        Vec2 p;
        Color4F c;
    };
    struct Line
    {
        Vec2 from, to;
        Color4F color;
        float width;
    };
    void addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, const Color4F& color);
    std::vector<Vertex> triangles_;
    std::vector<Line> lines_;
    std::vector<SDL_Vertex> out_;
    float lineWidth_ = 1.f;
};

} // namespace te
