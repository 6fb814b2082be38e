#include "engine/scene/ParticleSystem.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace te {

ParticleSystem* ParticleSystem::createWithTotalParticles(int count)
{
    auto* p = new ParticleSystem();
    if (!p->initWithTotalParticles(count)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool ParticleSystem::initWithTotalParticles(int count)
{
    if (count <= 0 || count > 100000) return false;
    pool_.assign(size_t(count), Particle{});
    count_ = 0;
    active_ = true;
    elapsed_ = emitCounter_ = 0;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::setTexture(Texture* texture)
{
    texture_ = texture;
}

void ParticleSystem::stopSystem()
{
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

static float clamp01(float v)
{
    return std::clamp(v, 0.f, 1.f);
}

void ParticleSystem::addParticle()
{
    Random& r = Random::instance();
    Particle& p = pool_[size_t(count_++)];
    p.timeToLive = std::max(0.f, life_ + lifeVar_ * r.minusOneToOne());
    p.pos = source_ + Vec2(posVar_.x * r.minusOneToOne(), posVar_.y * r.minusOneToOne());

    Color4F start(clamp01(startColor_.r + startColorVar_.r * r.minusOneToOne()),
                  clamp01(startColor_.g + startColorVar_.g * r.minusOneToOne()),
                  clamp01(startColor_.b + startColorVar_.b * r.minusOneToOne()),
                  clamp01(startColor_.a + startColorVar_.a * r.minusOneToOne()));
    Color4F end(clamp01(endColor_.r + endColorVar_.r * r.minusOneToOne()),
                clamp01(endColor_.g + endColorVar_.g * r.minusOneToOne()),
                clamp01(endColor_.b + endColorVar_.b * r.minusOneToOne()),
                clamp01(endColor_.a + endColorVar_.a * r.minusOneToOne()));
    p.color = start;
    // A particle with no life gets no change rate (it dies next step anyway).
    float inv = p.timeToLive > 0 ? 1.f / p.timeToLive : 0.f;
    p.deltaColor = Color4F((end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                           (end.a - start.a) * inv);

    float startSize = std::max(0.f, startSize_ + startSizeVar_ * r.minusOneToOne());
    p.size = startSize;
    if (endSize_ == kStartSizeEqualToEndSize) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.f, endSize_ + endSizeVar_ * r.minusOneToOne());
        p.deltaSize = (endSize - startSize) * inv;
    }
    float startSpin = startSpin_ + startSpinVar_ * r.minusOneToOne();
    float endSpin = endSpin_ + endSpinVar_ * r.minusOneToOne();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * inv;

    float a = (angle_ + angleVar_ * r.minusOneToOne()) * float(M_PI) / 180.f;
    float speed = speed_ + speedVar_ * r.minusOneToOne();
    p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
    p.radialAccel = radialAccel_ + radialAccelVar_ * r.minusOneToOne();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * r.minusOneToOne();
}

void ParticleSystem::update(float dt)
{
    if (active_ && emissionRate_ > 0) {
        float rate = 1.f / emissionRate_;
        if (count_ < int(pool_.size())) emitCounter_ += dt;
        while (count_ < int(pool_.size()) && emitCounter_ > rate) {
            addParticle();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        if (duration_ != kDurationInfinity && duration_ < elapsed_) stopSystem();
    }

    for (int i = 0; i < count_;) {
        Particle& p = pool_[size_t(i)];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Swap-remove keeps the pool dense.
            p = pool_[size_t(--count_)];
            continue;
        }
        Vec2 radial;
        Vec2 offset = p.pos - source_;
        if (offset.x != 0 || offset.y != 0) radial = offset.normalized();
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
        p.dir += accel * dt;
        p.pos += p.dir * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    if (!active_ && count_ == 0 && autoRemove_) removeFromParentAndCleanup(true);
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toView, bool)
{
    if (count_ == 0) return;
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    const Rect clip = renderer.clipRect();
    out_.resize(size_t(count_) * 4);
    SDL_Vertex* out = out_.data();
    int n = 0;
    for (int i = 0; i < count_; ++i) {
        const Particle& p = pool_[size_t(i)];
        float h = p.size * 0.5f;
        if (h <= 0) continue;
        Vec2 corner[4] = {Vec2(-h, -h), Vec2(h, -h), Vec2(h, h), Vec2(-h, h)};
        if (p.rotation != 0) {
            // Clockwise degrees, as nodes turn.
            float r = -p.rotation * float(M_PI) / 180.f, c = std::cos(r), s = std::sin(r);
            for (auto& q : corner) q = Vec2(q.x * c - q.y * s, q.x * s + q.y * c);
        }
        Color4B col(Color4F(clamp01(p.color.r), clamp01(p.color.g), clamp01(p.color.b), clamp01(p.color.a)));
        SDL_Color sc{col.r, col.g, col.b, uint8_t(col.a * opacity / 255)};
        const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (int k = 0; k < 4; ++k) {
            Vec2 v = toView.apply(p.pos + corner[k]);
            out[n * 4 + k] = {{v.x, v.y}, sc, uv[k]};
            minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minY = std::min(minY, v.y),
            maxY = std::max(maxY, v.y);
        }
        if (maxX < clip.getMinX() || minX > clip.getMaxX() || maxY < clip.getMinY() || minY > clip.getMaxY())
            continue;
        ++n;
    }
    if (n == 0) return;
    BlendMode blend = additive_ ? BlendMode::Additive : BlendMode::Normal;
    if (texture_) {
        renderer.drawQuadRun(texture_.get(), false, blend, out, n);
        return;
    }
    // No texture: plain squares.
    std::vector<SDL_Vertex> tris;
    tris.reserve(size_t(n) * 6);
    for (int q = 0; q < n; ++q)
        for (int k : {0, 1, 2, 2, 3, 0}) tris.push_back(out[q * 4 + k]);
    renderer.drawTriangles(blend, tris.data(), int(tris.size()));
}

} // namespace te
