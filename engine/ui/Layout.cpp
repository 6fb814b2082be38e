/*
 * Paints an optional solid background and, with clipping on, confines what Widget::visit draws to
 * the panel's box. visit narrows the SDL clip rectangle, runs the base visit and puts the former
 * rectangle back. Nested clips are intersected, so an inner panel cannot draw outside an outer
 * one.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace te::ui {

Layout* Layout::create()
{
    return createAutoreleased<Layout>();
}

bool Layout::init()
{
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0, 0));
    return true;
}

void Layout::setBackgroundColor(const Color4B& color)
{
    bgType_ = BackGroundColorType::SOLID;
    bgColor_ = Color3B(color.r, color.g, color.b);
    // The alpha goes into the separate background opacity, which draw multiplies with the node's
    // displayed opacity.
    bgOpacity_ = color.a;
}

void Layout::draw(Renderer& renderer, const AffineTransform& toView, bool)
{
    if (bgType_ != BackGroundColorType::SOLID) return;
    const Size& s = getContentSize();
    if (s.width <= 0 || s.height <= 0) return;
    if (!toView.apply(Rect(0, 0, s.width, s.height)).intersectsRect(renderer.clipRect())) return;
    const Color3B& tint = getDisplayedColor();
    // Multiplies two 0-255 values as fractions of 255: 128 with 128 gives (16384 + 127) / 255 =
    // 64, and 255 leaves the other value unchanged.
    auto channel = [](uint8_t a, uint8_t b) { return uint8_t((int(a) * int(b) + 127) / 255); };
    SDL_Color c{channel(bgColor_.r, tint.r), channel(bgColor_.g, tint.g), channel(bgColor_.b, tint.b),
                channel(bgOpacity_, getDisplayedOpacity())};
    Vec2 p[4] = {toView.apply(Vec2(0, 0)), toView.apply(Vec2(s.width, 0)),
                 toView.apply(Vec2(s.width, s.height)), toView.apply(Vec2(0, s.height))};
    // Two triangles that share the diagonal from corner 0 to corner 2 make up the rectangle,
    // rotated or not.
    const int order[6] = {0, 1, 2, 2, 3, 0};
    SDL_Vertex v[6];
    for (int i = 0; i < 6; ++i)
        v[i] = SDL_Vertex{SDL_FPoint{p[order[i]].x, p[order[i]].y}, c, SDL_FPoint{0, 0}};
    renderer.drawTriangles(BlendMode::Normal, v, 6);
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToView, bool parentDirty)
{
    if (!clipping_ || !isVisible()) {
        Widget::visit(renderer, parentToView, parentDirty);
        return;
    }
    // Clipping is the renderer's scissor rectangle: exact for the unrotated
    // panels that use it, the bounding box otherwise.
    const Size& s = getContentSize();
    Rect box = (parentToView * getNodeToParentTransform()).apply(Rect(0, 0, s.width, s.height));
    SDL_Renderer* sdl = renderer.sdl();
    SDL_Rect previous{0, 0, 0, 0};
    bool hadClip = sdl && SDL_RenderIsClipEnabled(sdl);
    if (hadClip) SDL_RenderGetClipRect(sdl, &previous);
    // Rounding outwards keeps partly covered edge pixels: a box from 10.4 to 20.2 clips from 10 to
    // 21.
    int x0 = int(std::floor(box.getMinX())), y0 = int(std::floor(box.getMinY()));
    int x1 = int(std::ceil(box.getMaxX())), y1 = int(std::ceil(box.getMaxY()));
    if (hadClip) {
        x0 = std::max(x0, previous.x);
        y0 = std::max(y0, previous.y);
        x1 = std::min(x1, previous.x + previous.w);
        y1 = std::min(y1, previous.y + previous.h);
    }
    // Leaving here is only possible because the clip rectangle has not been changed yet, so there
    // is nothing to restore.
    if (x1 <= x0 || y1 <= y0) return; // nothing of it is on the output
    // Triangles gathered before this panel must go out under the old clip rectangle, so the flush
    // comes before the change.
    renderer.flush();
    SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
    if (sdl) SDL_RenderSetClipRect(sdl, &clip);
    Widget::visit(renderer, parentToView, parentDirty);
    // The panel's own triangles must go out while its clip rectangle is still set.
    renderer.flush();
    // A null rectangle switches clipping off in SDL, which is the state found when hadClip is
    // false.
    if (sdl) SDL_RenderSetClipRect(sdl, hadClip ? &previous : nullptr);
}

} // namespace te::ui
