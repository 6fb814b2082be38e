/*
 * Configures a short particle burst that spreads in all directions, with gravity and both
 * accelerations at zero and a constant particle size. The default init asks for 10 particles; the
 * emitter is set to remove itself once finished.
 */
#include "board/zbParticleTile.h"

#include "engine/render/TextureCache.h"

zbParticleTile* zbParticleTile::create()
{
    return te::createAutoreleased<zbParticleTile>();
}

bool zbParticleTile::init()
{
    return InitWithTotalParticles(10);
}

bool zbParticleTile::InitWithTotalParticles(int count)
{
    // The inherited-style name differs only in its first letter's case, so a slip here would make
    // the method call itself.
    if (!initWithTotalParticles(count)) return false;
    const float duration = 0.1f;
    setDuration(duration);
    // The rate spreads the whole count over the duration: 10 particles in 0.1 s is 100 per second.
    setEmissionRate(float(count) / duration);
    setGravity(te::Vec2(0, 0));
    setSpeed(90);
    setSpeedVar(20);
    setRadialAccel(0);
    setRadialAccelVar(0);
    setTangentialAccel(0);
    setTangentialAccelVar(0);
    setAngle(0);
    setAngleVar(360);
    setPosVar(te::Vec2(0, 0));
    setLife(0.5f);
    setLifeVar(0.3f);
    setStartSize(12);
    setStartSizeVar(0);
    setEndSize(12);
    setEndSizeVar(0);
    setStartColor(te::Color4F(0.5f, 0.5f, 0.5f, 0.7f));
    setStartColorVar(te::Color4F(0.4f, 0.4f, 0.4f, 0.1f));
    setEndColor(te::Color4F(1.0f, 1.0f, 1.0f, 0.2f));
    setEndColorVar(te::Color4F(0, 0, 0, 0));
    // Without its image the burst still plays (untextured quads would be
    // wrong), so a missing texture only leaves the emitter blank.
    setTexture(te::TextureCache::instance().addImage("res/1001.png"));
    setBlendAdditive(false);
    setAutoRemoveOnFinish(true);
    return true;
}
