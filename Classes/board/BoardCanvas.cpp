#include "board/BoardCanvas.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"

#include <cmath>

BoardCanvas* BoardCanvas::create()
{
    return te::createAutoreleased<BoardCanvas>();
}

void BoardCanvas::visit(te::Renderer& renderer, const te::AffineTransform& parentToView, bool parentDirty)
{
    SDL_Rect area;
    if (!isVisible() || !area_ || !area_(renderer, area)) {
        te::Node::visit(renderer, parentToView, parentDirty);
        return;
    }
    const SDL_Rect* outer = renderer.shownArea();
    const SDL_Rect before = outer ? *outer : SDL_Rect{0, 0, -1, -1};
    if (outer && !SDL_IntersectRect(outer, &area, &area)) area = SDL_Rect{0, 0, 0, 0};
    renderer.setShownArea(&area);
    te::Node::visit(renderer, parentToView, parentDirty);
    renderer.setShownArea(outer ? &before : nullptr);
}

bool OpaqueBox(const te::Node* node, const te::Renderer& renderer, SDL_Rect& box)
{
    if (!node || !node->isVisibleInTree() || node->getDisplayedOpacity() != 255) return false;
    if (const auto* sprite = dynamic_cast<const te::Sprite*>(node)) {
        if (sprite->getBlendMode() == te::BlendMode::Additive || !sprite->getTexture()) return false;
        const te::Image& image = sprite->getTexture()->getImage();
        if (image.rgba.empty() || image.rgba.size() > (size_t(1) << 20)) return false;
        for (size_t i = 3; i < image.rgba.size(); i += 4)
            if (image.rgba[i] != 255) return false;
    } else if (!dynamic_cast<const te::ColorLayer*>(node)) {
        return false;
    }
    const te::AffineTransform t = renderer.viewTransform() * node->getNodeToWorldTransform();
    if (t.b != 0 || t.c != 0) return false;
    const te::Size size = node->getContentSize();
    const te::Rect r = t.apply(te::Rect(0, 0, size.width, size.height));
    // A copy's edges are rounded each on its own: these pixels are inside whichever way.
    const int x0 = int(std::ceil(r.getMinX())), x1 = int(std::floor(r.getMaxX()));
    const int y0 = int(std::ceil(r.getMinY())), y1 = int(std::floor(r.getMaxY()));
    if (x0 >= x1 || y0 >= y1) return false;
    box = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}
