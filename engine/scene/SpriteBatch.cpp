#include "engine/scene/SpriteBatch.h"

#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

namespace te {

SpriteBatch* SpriteBatch::createWithTexture(Texture* texture, size_t capacity)
{
    if (!texture) return nullptr;
    auto* b = new SpriteBatch();
    b->initWithTexture(texture, capacity);
    b->autorelease();
    return b;
}

SpriteBatch::~SpriteBatch()
{
    for (Node* c : getChildren())
        if (auto* s = dynamic_cast<Sprite*>(c)) s->batch_ = nullptr;
}

bool SpriteBatch::initWithTexture(Texture* texture, size_t capacity)
{
    texture_ = texture;
    reserve(capacity);
    return texture != nullptr;
}

void SpriteBatch::reserve(size_t capacity)
{
    quads_.reserve(capacity);
    slots_.reserve(capacity);
    out_.reserve(capacity * 4);
}

bool SpriteBatch::accept(Node* child)
{
    auto* s = dynamic_cast<Sprite*>(child);
    if (!s) {
        logLine("batch child refused: only sprites draw in a batch");
        return false;
    }
    if (s->getTexture() && s->getTexture() != texture_.get()) {
        logLine("batch child refused: its texture is not the batch's");
        return false;
    }
    return true;
}

void SpriteBatch::attach(Node* child, bool appendable)
{
    auto* s = static_cast<Sprite*>(child);
    if (s->getParent() != this) return;
    s->batch_ = this;
    s->updateDisplayedOpacity(255);
    s->updateDisplayedColor(Color3B::WHITE);
    if (!appendable) {
        slotsDirty_ = true;
        return;
    }
    // A child that sorts last (the common case: tiles painted one by one)
    // takes a new last slot instead of a rebuild of every quad.
    s->batchSlot_ = int(slots_.size());
    slots_.push_back(s);
    quads_.emplace_back();
    refreshQuad(slots_.size() - 1);
    out_.resize(slots_.size() * 4);
    slotsDirty_ = false;
}

bool SpriteBatch::appendsAtEnd(int z) const
{
    return !slotsDirty_ && (slots_.empty() || z >= slots_.back()->getLocalZOrder());
}

void SpriteBatch::addChild(Node* child)
{
    if (child && accept(child)) addChild(child, child->getLocalZOrder(), child->getTag());
}

void SpriteBatch::addChild(Node* child, int z)
{
    if (child && accept(child)) addChild(child, z, child->getTag());
}

void SpriteBatch::addChild(Node* child, int z, int tag)
{
    if (!child || !accept(child) || child->getParent()) return;
    bool append = appendsAtEnd(z);
    Node::addChild(child, z, tag);
    attach(child, append);
}

void SpriteBatch::addChild(Node* child, int z, const std::string& name)
{
    if (!child || !accept(child) || child->getParent()) return;
    bool append = appendsAtEnd(z);
    Node::addChild(child, z, name);
    attach(child, append);
}

void SpriteBatch::onChildDetached(Node* child)
{
    auto* s = static_cast<Sprite*>(child); // only sprites are taken
    s->batch_ = nullptr;
    s->batchSlot_ = -1;
    // Back on its own, the sprite takes its colour from its next parent.
    s->updateDisplayedOpacity(255);
    s->updateDisplayedColor(Color3B::WHITE);
    slotsDirty_ = true;
}

void SpriteBatch::childChanged(Sprite* sprite, bool order)
{
    if (order) {
        slotsDirty_ = true;
        return;
    }
    if (slotsDirty_ || sprite->batchSlot_ < 0) return;
    dirty_.push_back(uint32_t(sprite->batchSlot_));
}

void SpriteBatch::rebuildSlots()
{
    const auto& children = getChildren(); // sorted: the drawing order
    slots_.clear();
    quads_.resize(children.size());
    for (Node* c : children) {
        auto* s = static_cast<Sprite*>(c);
        s->batchSlot_ = int(slots_.size());
        slots_.push_back(s);
    }
    for (size_t i = 0; i < slots_.size(); ++i) refreshQuad(i);
    out_.resize(slots_.size() * 4);
    dirty_.clear();
    slotsDirty_ = false;
}

void SpriteBatch::refreshQuad(size_t slot)
{
    Sprite* s = slots_[slot];
    Quad& q = quads_[slot];
    s->buildQuad(q.v);
    const AffineTransform& t = s->getNodeToParentTransform();
    q.minX = q.minY = 1e30f;
    q.maxX = q.maxY = -1e30f;
    for (auto& v : q.v) {
        Vec2 p = t.apply(Vec2(v.position.x, v.position.y));
        v.position = {p.x, p.y};
        q.minX = std::min(q.minX, p.x), q.maxX = std::max(q.maxX, p.x);
        q.minY = std::min(q.minY, p.y), q.maxY = std::max(q.maxY, p.y);
    }
    q.show = s->isVisible() && s->getOpacity() > 0 && s->getTexture();
}

void SpriteBatch::draw(Renderer& renderer, const AffineTransform& toView, bool)
{
    lastDrawn_ = 0;
    if (slotsDirty_) rebuildSlots();
    for (uint32_t slot : dirty_)
        if (slot < slots_.size()) refreshQuad(slot);
    dirty_.clear();
    if (quads_.empty() || !texture_ || getDisplayedOpacity() == 0) return;

    // The window in batch space: quads whose box misses it are skipped before
    // any vertex is transformed.
    Rect clip = toView.inverted().apply(renderer.clipRect());
    const float cx0 = clip.getMinX(), cy0 = clip.getMinY(), cx1 = clip.getMaxX(), cy1 = clip.getMaxY();
    const float a = toView.a, b = toView.b, c = toView.c, d = toView.d, tx = toView.tx, ty = toView.ty;
    const bool axis = toView.isAxisAligned();

    // The batch's own colour and opacity tint every child.
    const Color3B bc = getDisplayedColor();
    const unsigned bo = getDisplayedOpacity();
    const bool plain = bc == Color3B::WHITE && bo == 255;

    SDL_Vertex* out = out_.data();
    size_t n = 0, culled = 0;
    for (const Quad& q : quads_) {
        if (!q.show) continue;
        if (q.maxX < cx0 || q.minX > cx1 || q.maxY < cy0 || q.minY > cy1) {
            ++culled;
            continue;
        }
        SDL_Vertex* o = out + n * 4;
        for (int i = 0; i < 4; ++i) {
            const SDL_Vertex& v = q.v[i];
            float x = v.position.x, y = v.position.y;
            o[i].position = axis ? SDL_FPoint{a * x + tx, d * y + ty}
                                 : SDL_FPoint{a * x + c * y + tx, b * x + d * y + ty};
            o[i].tex_coord = v.tex_coord;
            if (plain) {
                o[i].color = v.color;
            } else {
                o[i].color = {uint8_t(v.color.r * bc.r / 255), uint8_t(v.color.g * bc.g / 255),
                              uint8_t(v.color.b * bc.b / 255), uint8_t(v.color.a * bo / 255)};
            }
        }
        ++n;
    }
    renderer.mutableStats().culled += int(culled);
    lastDrawn_ = n;
    if (n) renderer.drawQuadRun(texture_.get(), false, blend_, out, int(n));
}

} // namespace te
