#include "engine/scene/ColorLayer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace te {

ColorLayer* ColorLayer::create(const Color4B& color)
{
    Size s = Director::instance().getVisibleSize();
    return create(color, s.width, s.height);
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height)
{
    return createAutoreleased<ColorLayer>(color, width, height);
}

bool ColorLayer::init(const Color4B& color, float width, float height)
{
    setAnchorPoint(Vec2(0, 0));
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& toView, bool)
{
    uint8_t a = getDisplayedOpacity();
    Size s = getContentSize();
    if (a == 0 || s.width <= 0 || s.height <= 0) return;
    Rect box = toView.apply(Rect(0, 0, s.width, s.height));
    if (!box.intersectsRect(renderer.clipRect())) return;
    Color3B c = getDisplayedColor();
    SDL_Color col{c.r, c.g, c.b, a};
    Vec2 p[4] = {toView.apply(Vec2(0, 0)), toView.apply(Vec2(s.width, 0)),
                 toView.apply(Vec2(s.width, s.height)), toView.apply(Vec2(0, s.height))};
    SDL_Vertex v[6];
    const int order[6] = {0, 1, 2, 2, 3, 0};
    for (int i = 0; i < 6; ++i) v[i] = {{p[order[i]].x, p[order[i]].y}, col, {0, 0}};
    renderer.drawTriangles(BlendMode::Normal, v, 6);
}

} // namespace te
