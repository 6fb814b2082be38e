#include "engine/scene/Sprite.h"

#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteBatch.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>

namespace te {

Sprite* Sprite::create()
{
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file)
{
    auto* s = new Sprite();
    if (!s->initWithFile(file)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    if (!texture) return nullptr;
    auto* s = new Sprite();
    s->initWithTexture(texture);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect)
{
    if (!texture) return nullptr;
    auto* s = new Sprite();
    s->initWithTexture(texture, rect);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return nullptr;
    auto* s = new Sprite();
    s->initWithSpriteFrame(frame);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrameByName(name);
    if (!f) {
        logLine("sprite not made: no sprite frame named %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(f);
}

bool Sprite::init()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithTexture(Texture* texture)
{
    Rect r = texture ? Rect(Vec2(), texture->getContentSize()) : Rect();
    return initWithTexture(texture, r);
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect)
{
    init();
    texture_ = texture;
    setTextureRect(rect, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    init();
    setSpriteFrame(frame);
    return frame != nullptr;
}

bool Sprite::initWithFile(const std::string& file)
{
    Texture* t = TextureCache::instance().addImage(file);
    if (!t) {
        // A sprite-frame name is accepted where a file is, as the layouts use both.
        if (SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrameByName(file))
            return initWithSpriteFrame(f);
        return false;
    }
    return initWithTexture(t);
}

void Sprite::setTexture(Texture* texture)
{
    if (texture_.get() == texture && !frame_) return;
    // A rectangle of a sheet carries over to a sheet of the same size; a
    // frame's rectangle (and trim) belong to its atlas alone.
    bool keepRect = texture && texture_ && !frame_ && texture->getContentSize() == texture_->getContentSize();
    texture_ = texture;
    frame_.reset();
    if (texture && !keepRect)
        setTextureRect(Rect(Vec2(), texture->getContentSize()), texture->getContentSize());
    changed();
    if (texture) onImageSwapped();
}

bool Sprite::setTexture(const std::string& file)
{
    Texture* t = TextureCache::instance().addImage(file);
    if (!t) return false;
    setTexture(t);
    return true;
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, const Size& untrimmedSize)
{
    rect_ = rect;
    frameOffset_ = Vec2();
    setContentSize(untrimmedSize);
    changed();
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return;
    RefPtr<SpriteFrame> keep(frame);
    texture_ = frame->getTexture();
    rect_ = frame->getRect(); // turned frames hold an upright copy
    frameOffset_ = frame->getOffset();
    frame_ = frame;
    setContentSize(frame->getOriginalSize());
    changed();
    onImageSwapped();
}

SpriteFrame* Sprite::getSpriteFrame() const
{
    return frame_.get();
}

void Sprite::setFlippedX(bool flipped)
{
    if (flippedX_ == flipped) return;
    flippedX_ = flipped;
    changed();
}

void Sprite::setFlippedY(bool flipped)
{
    if (flippedY_ == flipped) return;
    flippedY_ = flipped;
    changed();
}

void Sprite::setGreyEffect(bool grey)
{
    grey_ = grey;
}

void Sprite::changed()
{
    quadDirty_ = true;
    if (batch_) batch_->childChanged(this, false);
}

void Sprite::onTransformChanged()
{
    // The content size shapes the quad; a batch keeps quads in its own space
    // and needs to hear of any change.
    quadDirty_ = true;
    if (batch_) batch_->childChanged(this, false);
}

void Sprite::setVisible(bool v)
{
    if (v == isVisible()) return;
    Node::setVisible(v);
    if (batch_) batch_->childChanged(this, false);
}

void Sprite::setLocalZOrder(int z)
{
    if (z == getLocalZOrder()) return;
    Node::setLocalZOrder(z);
    if (batch_) batch_->childChanged(this, true);
}

void Sprite::updateDisplayedOpacity(uint8_t parentOpacity)
{
    // In a batch the batch applies its own opacity when it draws.
    Node::updateDisplayedOpacity(batch_ ? 255 : parentOpacity);
    changed();
}

void Sprite::updateDisplayedColor(const Color3B& parentColor)
{
    Node::updateDisplayedColor(batch_ ? Color3B::WHITE : parentColor);
    changed();
}

void Sprite::buildQuad(SDL_Vertex out[4]) const
{
    if (quadDirty_) {
        Size full = getContentSize();
        // Trimmed frames sit inside the untrimmed box, shifted by the offset.
        float w = rect_.size.width, h = rect_.size.height;
        float x0 = (full.width - w) * 0.5f + frameOffset_.x, y0 = (full.height - h) * 0.5f + frameOffset_.y;
        if (!frame_) x0 = y0 = 0, w = full.width, h = full.height;
        float x1 = x0 + w, y1 = y0 + h;
        float tw = texture_ ? float(texture_->getPixelsWide()) : 1.f;
        float th = texture_ ? float(texture_->getPixelsHigh()) : 1.f;
        float u0 = rect_.origin.x / tw, u1 = (rect_.origin.x + rect_.size.width) / tw;
        float v0 = rect_.origin.y / th, v1 = (rect_.origin.y + rect_.size.height) / th;
        if (flippedX_) std::swap(u0, u1);
        if (flippedY_) std::swap(v0, v1);
        SDL_FPoint bl{u0, v1}, br{u1, v1}, tr{u1, v0}, tl{u0, v0};
        Color3B c = getDisplayedColor();
        SDL_Color col{c.r, c.g, c.b, getDisplayedOpacity()};
        quad_[0] = {{x0, y0}, col, bl};
        quad_[1] = {{x1, y0}, col, br};
        quad_[2] = {{x1, y1}, col, tr};
        quad_[3] = {{x0, y1}, col, tl};
        quadDirty_ = false;
    }
    std::copy(quad_, quad_ + 4, out);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toView, bool)
{
    if (!texture_ || getDisplayedOpacity() == 0) return;
    SDL_Vertex v[4];
    buildQuad(v);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (auto& p : v) {
        Vec2 q = toView.apply(Vec2(p.position.x, p.position.y));
        p.position = {q.x, q.y};
        minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    }
    Rect clip = renderer.clipRect();
    if (maxX < clip.getMinX() || minX > clip.getMaxX() || maxY < clip.getMinY() || minY > clip.getMaxY()) {
        ++renderer.mutableStats().culled;
        return;
    }
    renderer.drawQuad(texture_.get(), grey_, blend_, v);
}

} // namespace te
