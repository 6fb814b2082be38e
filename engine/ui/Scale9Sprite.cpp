#include "engine/ui/Scale9Sprite.h"

#include "engine/render/QuadVertices.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>

namespace te::ui {

bool loadWidgetImage(Sprite* sprite, const std::string& image)
{
    if (!sprite || image.empty()) return false;
    if (SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(image)) {
        sprite->setSpriteFrame(frame);
        return true;
    }
    return sprite->setTexture(image);
}

Scale9Sprite* Scale9Sprite::create()
{
    return createAutoreleased<Scale9Sprite>();
}

bool Scale9Sprite::init()
{
    return Sprite::init();
}

bool Scale9Sprite::setImage(const std::string& image)
{
    if (!loadWidgetImage(this, image)) return false;
    image_ = image;
    return true;
}

void Scale9Sprite::onImageSwapped()
{
    // A widget's image is the whole new image, even where a plain sprite
    // keeps its rectangle of a same-size texture (the slider's cropped bar).
    // Its size is read from the image, not the content size: a nine-slice's
    // is its preferred size.
    SpriteFrame* frame = getSpriteFrame();
    if (!frame && getTexture()) {
        Size whole = getTexture()->getContentSize();
        if (getTextureRect() != Rect(Vec2(), whole)) setTextureRect(Rect(Vec2(), whole));
    }
    original_ = frame ? frame->getOriginalSize() : getTextureRect().size;
    image_.clear(); // setImage names it again
    if (preferred_.width <= 0 || preferred_.height <= 0) preferred_ = original_;
    Node::setContentSize(scale9_ ? preferred_ : original_);
    if (onSwapped_) onSwapped_();
}

void Scale9Sprite::setScale9Enabled(bool enabled)
{
    if (enabled == scale9_) return;
    if (original_.width <= 0) original_ = getContentSize();
    if (preferred_.width <= 0 || preferred_.height <= 0) preferred_ = original_;
    scale9_ = enabled;
    if (scale9_)
        Node::setContentSize(preferred_);
    else
        Sprite::setContentSize(original_);
}

void Scale9Sprite::setCapInsets(const Rect& insets)
{
    capInsets_ = insets;
}

void Scale9Sprite::setPreferredSize(const Size& size)
{
    preferred_ = Size(std::max(0.f, size.width), std::max(0.f, size.height));
    if (scale9_) Node::setContentSize(preferred_);
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& toView, bool transformChanged)
{
    if (!scale9_ || !getTexture()) {
        Sprite::draw(renderer, toView, transformChanged);
        return;
    }
    Texture* tex = getTexture();
    const Rect& r = getTextureRect();
    float texW = float(tex->getPixelsWide()), texH = float(tex->getPixelsHigh());
    if (r.size.width <= 0 || r.size.height <= 0 || texW <= 0 || texH <= 0) return;
    Size size = preferred_;
    Rect bounds = toView.apply(Rect(0, 0, size.width, size.height));
    if (!bounds.intersectsRect(renderer.clipRect())) return;

    Rect in = capInsets_;
    if (in.size.width <= 0 && in.size.height <= 0 && in.origin.x <= 0 && in.origin.y <= 0)
        in = Rect(r.size.width / 3, r.size.height / 3, r.size.width / 3, r.size.height / 3);
    float left = std::clamp(in.origin.x, 0.f, r.size.width);
    float top = std::clamp(in.origin.y, 0.f, r.size.height);
    float right = std::clamp(r.size.width - in.origin.x - in.size.width, 0.f, r.size.width - left);
    float bottom = std::clamp(r.size.height - in.origin.y - in.size.height, 0.f, r.size.height - top);

    // Caps shrink together when the target is smaller than both caps.
    float cl = left, cr = right, cb = bottom, ct = top;
    if (cl + cr > size.width && cl + cr > 0) {
        float k = size.width / (cl + cr);
        cl *= k;
        cr *= k;
    }
    if (cb + ct > size.height && cb + ct > 0) {
        float k = size.height / (cb + ct);
        cb *= k;
        ct *= k;
    }
    const float xs[4] = {0, cl, size.width - cr, size.width};
    const float ys[4] = {0, cb, size.height - ct, size.height};
    const float us[4] = {r.origin.x, r.origin.x + left, r.getMaxX() - right, r.getMaxX()};
    const float vs[4] = {r.getMaxY(), r.getMaxY() - bottom, r.origin.y + top, r.origin.y};

    const Color3B& c = getDisplayedColor();
    SDL_Color color{c.r, c.g, c.b, getDisplayedOpacity()};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            Vec2 p[4] = {{xs[col], ys[row]},
                         {xs[col + 1], ys[row]},
                         {xs[col + 1], ys[row + 1]},
                         {xs[col], ys[row + 1]}};
            SDL_FPoint uv[4] = {{us[col] / texW, vs[row] / texH},
                                {us[col + 1] / texW, vs[row] / texH},
                                {us[col + 1] / texW, vs[row + 1] / texH},
                                {us[col] / texW, vs[row + 1] / texH}};
            for (Vec2& corner : p) corner = toView.apply(corner);
            SDL_Vertex v[4];
            fillQuad(v, p, color, uv);
            renderer.drawQuad(tex, isGreyEffect(), getBlendMode(), v);
        }
}

} // namespace te::ui
