// The sparkle's particle system: emission over its duration, particles
// dying within their life, removal of the emitter when all are gone, and
// what it draws.
#include "SceneTestSupport.h"

#include "engine/core/Random.h"
#include "engine/scene/ParticleSystem.h"

using namespace te;

namespace {

// The settings of the tile sparkle: 10 particles over 0.1 s, life 0.5 ± 0.3.
ParticleSystem* sparkle()
{
    ParticleSystem* p = ParticleSystem::createWithTotalParticles(10);
    p->setDuration(0.1f);
    p->setEmissionRate(100);
    p->setGravity(Vec2(0, 0));
    p->setSpeed(90);
    p->setSpeedVar(20);
    p->setAngle(0);
    p->setAngleVar(360);
    p->setLife(0.5f);
    p->setLifeVar(0.3f);
    p->setStartSize(12);
    p->setEndSize(12);
    p->setStartColor(Color4F(0.5f, 0.5f, 0.5f, 0.7f));
    p->setStartColorVar(Color4F(0.4f, 0.4f, 0.4f, 0.1f));
    p->setEndColor(Color4F(1, 1, 1, 0.2f));
    p->setTexture(test::solidTexture(4, 4, Color4B(255, 255, 255, 255)));
    p->setAutoRemoveOnFinish(true);
    return p;
}

TEST(Particles, EmitForTheDurationDieWithinTheirLifeAndTheEmitterLeaves)
{
    test::SceneRig rig(200, 200);
    Random::instance().seed(7);
    ParticleSystem* p = sparkle();
    p->setPosition(100, 100);
    RefPtr<ParticleSystem> keep(p);
    rig.scene()->addChild(p);
    rig.step(6); // 0.1 s of emission
    EXPECT_GE(p->getParticleCount(), 9);
    EXPECT_LE(p->getParticleCount(), 10);
    rig.step(1);
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->getParent(), rig.scene());
    // Something is drawn around the emitter while particles live.
    Image f = rig.frame();
    int lit = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) lit += f.pixel(x, y)[0] > 0;
    EXPECT_GT(lit, 50);
    // Longest life 0.8 s after the last emission at 0.1 s: gone by 0.9 s.
    rig.step(48);
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_EQ(p->getParent(), nullptr);
}

TEST(Particles, ManyEmittersInOneFrameAllGo)
{
    test::SceneRig rig(200, 200);
    Node* board = Node::create();
    rig.scene()->addChild(board);
    for (int i = 0; i < 500; ++i) {
        ParticleSystem* p = sparkle();
        p->setPosition(float(i % 20) * 10, float(i / 20) * 8);
        board->addChild(p);
    }
    rig.step(60);
    EXPECT_EQ(board->getChildrenCount(), 0u);
    EXPECT_EQ(Director::instance().getScheduler()->updateCount(), 0u);
}

TEST(Particles, GravityAndAccelerationsMoveParticles)
{
    test::SceneRig rig;
    ParticleSystem* p = ParticleSystem::createWithTotalParticles(1);
    p->setLife(10);
    p->setGravity(Vec2(0, -60));
    p->setSpeed(0);
    p->setStartSize(2);
    p->setEmissionRate(1000);
    rig.scene()->addChild(p);
    rig.step(1);
    ASSERT_EQ(p->getParticleCount(), 1);
    // Under gravity the particle falls a little further every frame; with
    // variance zero every run is the same. Measured indirectly: not culled
    // and drawn below the emitter after a second.
    p->setPosition(100, 80);
    rig.step(60);
    Image f = rig.frame();
    // From y 80, v = −60 t: about 30 points down after 1 s → window y near 50.
    int lowest = -1;
    for (int y = 0; y < 100; ++y)
        if (f.pixel(100, y)[0] > 0) lowest = y;
    EXPECT_NEAR(lowest, 50, 3);
}

} // namespace
