// The quad particle system in gravity mode.
//
// Each varied setting is drawn per particle uniformly from value − variance to
// value + variance. Particles live in the emitter's space, so they follow it
// as it moves, zooms and pans with its parent.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <SDL.h>
#include <vector>

namespace te {

class ParticleSystem : public Node
{
public:
    static constexpr float kDurationInfinity = -1.f;
    // An end size of kStartSizeEqualToEndSize keeps the start size.
    static constexpr float kStartSizeEqualToEndSize = -1.f;

    static ParticleSystem* createWithTotalParticles(int count);
    // Room for `count` particles, emission on, every setting neutral.
    virtual bool initWithTotalParticles(int count);
    void onEnter() override;

    // ---- emission
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    int getTotalParticles() const { return int(pool_.size()); }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // ---- particle settings
    void setLife(float v) { life_ = v; }
    void setLifeVar(float v) { lifeVar_ = v; }
    void setStartSize(float v) { startSize_ = v; }
    void setStartSizeVar(float v) { startSizeVar_ = v; }
    void setEndSize(float v) { endSize_ = v; }
    void setEndSizeVar(float v) { endSizeVar_ = v; }
    void setStartColor(const Color4F& c) { startColor_ = c; }
    void setStartColorVar(const Color4F& c) { startColorVar_ = c; }
    void setEndColor(const Color4F& c) { endColor_ = c; }
    void setEndColorVar(const Color4F& c) { endColorVar_ = c; }
    void setStartSpin(float v) { startSpin_ = v; }
    void setStartSpinVar(float v) { startSpinVar_ = v; }
    void setEndSpin(float v) { endSpin_ = v; }
    void setEndSpinVar(float v) { endSpinVar_ = v; }
    // Degrees counter-clockwise from +x (the direction of motion).
    void setAngle(float v) { angle_ = v; }
    void setAngleVar(float v) { angleVar_ = v; }
    // Where particles start, relative to the emitter's position.
    void setSourcePosition(const Vec2& p) { source_ = p; }
    void setPosVar(const Vec2& v) { posVar_ = v; }
    // Gravity mode.
    void setGravity(const Vec2& g) { gravity_ = g; }
    void setSpeed(float v) { speed_ = v; }
    void setSpeedVar(float v) { speedVar_ = v; }
    void setRadialAccel(float v) { radialAccel_ = v; }
    void setRadialAccelVar(float v) { radialAccelVar_ = v; }
    void setTangentialAccel(float v) { tangentialAccel_ = v; }
    void setTangentialAccelVar(float v) { tangentialAccelVar_ = v; }

    float getLife() const { return life_; }
    float getLifeVar() const { return lifeVar_; }
    float getSpeed() const { return speed_; }
    const Vec2& getGravity() const { return gravity_; }

    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    void setBlendAdditive(bool additive) { additive_ = additive; }
    bool isBlendAdditive() const { return additive_; }

    // ---- state
    // Stops emitting; living particles play out.
    void stopSystem();
    bool isActive() const { return active_; }
    int getParticleCount() const { return count_; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toView, bool transformChanged) override;

private:
    struct Particle
    {
        Vec2 pos, dir;
        Color4F color, deltaColor;
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
        float radialAccel, tangentialAccel;
    };
    void addParticle();

    std::vector<Particle> pool_;
    int count_ = 0;
    bool active_ = true, autoRemove_ = false, additive_ = false;
    float duration_ = kDurationInfinity, elapsed_ = 0, emitCounter_ = 0, emissionRate_ = 0;
    float life_ = 0, lifeVar_ = 0;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = kStartSizeEqualToEndSize, endSizeVar_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    Vec2 source_, posVar_, gravity_;
    float speed_ = 0, speedVar_ = 0, radialAccel_ = 0, radialAccelVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    RefPtr<Texture> texture_;
    std::vector<SDL_Vertex> out_;
};

} // namespace te
