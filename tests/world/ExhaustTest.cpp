/*
 * Tests engine flames, missile exhaust, flares and particle bursts by building them against a
 * sprite sheet, ticking them, and reading scale, alpha, positions, skins and child counts. The
 * fixture fixes the random seed and fills the sheet with named sprites; frames are fetched as
 * "name:index". On teardown it clears both the effect configuration and the big flare's streak
 * maker, since either would otherwise carry over into later tests. Several tests expect an effect
 * to leave its parent once its children are gone, and check this by the parent's first child
 * becoming null.
 */
#include "world/BurstParticle.h"
#include "world/EffectSpawners.h"
#include "world/ExhaustSpaceship.h"
#include "world/FlareBig.h"
#include "world/FlareFlash.h"
#include "world/FlareSparks.h"
#include "world/MissileExhaust.h"

#include "support/Angles.h"
#include "support/SpriteSheet.h"
#include "app/GameConfiguration.h"
#include "core/GlobalRandom.h"
#include "media/StreakParticle.h"
#include "world/EffectDetail.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Counts direct children only, by following sibling links; grandchildren are not counted.
int children(const KivBase& parent)
{
    int count = 0;
    for (const KivBase* c = parent.getFirstChild(); c; c = static_cast<const KivBase*>(c->pNext))
        ++count;
    return count;
}

class EffectFixture : public testing::Test {
protected:
    EffectFixture()
    {
        randomSeed = 777;
        // The number after each name is how many frames it has; exhaustSpaceship has frames 0 to
        // 3.
        sheet.add(u"exhaustSpaceship", 4, 16, 32);
        sheet.add(u"circleBlur", 5, 16, 16);
        sheet.add(u"exhaust", 1, 8, 8);
        sheet.add(u"particle1", 1, 8, 8);
        sheet.add(u"glint", 1, 8, 8);
        sheet.add(u"spark", 2, 16, 4);
        sheet.add(u"flareBig", 1, 64, 64);
        sheet.add(u"flareSmall", 3, 32, 32);
        sheet.add(u"smoke", 8, 16, 16);
        sheet.add(u"explosion", 8, 16, 16);
    }
    ~EffectFixture() override
    {
        setEffectConfiguration(nullptr);
        FlareBig::setStreakMaker(nullptr);
    }

    SpriteSheet sheet;
};

class ExhaustSpaceshipTest : public EffectFixture {};
class MissileExhaustTest : public EffectFixture {};
class FlareTest : public EffectFixture {};
class ParticleSpawnerTest : public EffectFixture {};

}  // namespace

TEST_F(ExhaustSpaceshipTest, FlickerGrowsWithThrustUpToAQuarter)
{
    ExhaustSpaceship flame;
    EXPECT_FLOAT_EQ(flame.flameScaleY, 0.5f) << "16 units of a 32-pixel flame";
    // At t = π / 128, 64 t is π / 2, so the flicker term is at its peak of 1.
    const double peak = kPi / 128.0;  // sin(64 t) = 1
    for (float thrust : {1.0f, 2.0f, 8.0f}) {
        flame.thrust = thrust;
        flame.tick(peak, 0.0);
        // Wobble is min(thrust / 8, 1/4): thrust 1 gives 0.125, and both 2 and 8 give the cap of
        // 0.25; x scales by 1 + w and y by 1 / (1 + w / 4).
        const float w = std::min(thrust * 0.125f, 0.25f);
        EXPECT_NEAR(flame.scale.x, 1.0f + w, 1e-5f) << thrust;
        EXPECT_NEAR(flame.scale.y, 0.5f / (1.0f + 0.25f * w), 1e-5f) << thrust;
    }
}

TEST_F(ExhaustSpaceshipTest, PuffsAppearAsTheyRespawnAndLeaveTheBand)
{
    ExhaustSpaceship flame;
    flame.setPosition({100, 50, 0});
    // Turned a quarter turn, so the puffs drift towards -y.
    flame.rotation.z = kPi / 2;  // the flame points up: the puffs drift down
    std::vector<float> lives;
    for (const ExhaustPuff& puff : flame.puffs) {
        EXPECT_FALSE(puff.bActive);
        lives.push_back(puff.life);
    }
    const double dt = 0.25;
    // A puff respawns when its life plus 1.3 × dt reaches 1; with dt 0.25, every puff whose life
    // is 0.675 or more.
    int expected = 0;
    for (float life : lives)
        expected += float(double(life) + 1.3 * dt) >= 1.0f;
    flame.tick(1.0, dt);
    int active = 0;
    for (const ExhaustPuff& puff : flame.puffs) {
        if (!puff.bActive)
            continue;
        ++active;
        // Middle of the band: alpha 160, full size; the edges: 32, half size.
        const float s = std::acos(std::clamp(2.0f * puff.scale.x - 1.0f, -1.0f, 1.0f)) * 2.0f / kPi;
        EXPECT_NEAR(float(puff.baseAlpha), 160.0f - 128.0f * s, 1.01f);
        EXPECT_NEAR(puff.startPosition.y, 50.0f, 1e-3f);
        EXPECT_LE(std::fabs(puff.startPosition.x - 100.0f), 8.0f + 1e-3f);
        // Each puff drifts 60 units straight down from where it starts.
        EXPECT_NEAR(puff.endPosition.y, 50.0f - 60.0f, 1e-3f);
        EXPECT_NEAR(puff.endPosition.x, puff.startPosition.x, 1e-3f);
    }
    EXPECT_EQ(active, expected);
    // A one-second tick adds 1.3 of life, so every puff passes 1 and respawns.
    flame.tick(2.0, 1.0);
    for (const ExhaustPuff& puff : flame.puffs)
        EXPECT_TRUE(puff.bActive) << "every puff has respawned once its life ran out";
    flame.hidePuffs();
    for (const ExhaustPuff& puff : flame.puffs)
        EXPECT_FALSE(puff.bActive);
}

TEST_F(ExhaustSpaceshipTest, LowDetailSkipsThePuffsAndABadColourEndsTheGame)
{
    GameConfiguration configuration;
    configuration.detailLevel = 0;
    setEffectConfiguration(&configuration);
    ExhaustSpaceship flame;
    const float life = flame.puffs[0].life;
    flame.tick(1.0, 0.5);
    // At detail level 0 the tick leaves puff lives unchanged.
    EXPECT_EQ(flame.puffs[0].life, life);
    flame.colorizeExhaust(3);
    EXPECT_EQ(flame.pSkin, sheet.resources.find(true, u"exhaustSpaceship:3"));
    // Index 4 is past the four frames; EXPECT_DEATH runs the call in a child process and expects
    // the assert text.
    EXPECT_DEATH(flame.colorizeExhaust(4), "colorIndex<4");
}

TEST_F(MissileExhaustTest, ParticlesStreamFromTheEmitterAndAreRecycled)
{
    MissileExhaust exhaust;
    exhaust.emitterPosition = {10, 20, 0};
    exhaust.emitterAngle = 0.0f;
    // reset places every particle at the emitter with a random life and rate.
    exhaust.reset();
    for (const ExhaustParticle& particle : exhaust.particles) {
        EXPECT_FLOAT_EQ(particle.position.x, 10.0f);
        EXPECT_LE(std::fabs(particle.position.y - 20.0f), 4.0f + 1e-4f);
        EXPECT_GE(particle.life, 0.0f);
        EXPECT_LT(particle.life, 1.0f);
        EXPECT_GE(particle.rate, 4.0f);
        EXPECT_LE(particle.rate, 8.0f);
    }
    const ExhaustParticle& first = exhaust.particles[0];
    const float life = first.life;
    const float rate = first.rate;
    exhaust.tick(0.0, 0.01);
    // At 100 px/s, 0.01 s moves a particle 1 unit along angle 0.
    EXPECT_NEAR(first.position.x, 11.0f, 1e-4f) << "100 px/s along the angle";
    // Alpha comes from the life before this step: 255 × (1 − life).
    EXPECT_EQ(first.color >> 24, uint32_t(255.0f * (1.0f - life)));
    EXPECT_NEAR(first.life, life + rate * 0.01f, 1e-6f);
    int recycled = 0;
    for (int i = 0; i < 30; ++i) {
        exhaust.tick(0.0, 0.01);
        for (const ExhaustParticle& particle : exhaust.particles)
            recycled += particle.life == 0.0f;
    }
    EXPECT_GT(recycled, 0);
}

TEST_F(FlareTest, SparksWithoutColourAreWhiteOnAnOrangeFlash)
{
    // The layer is on the heap and deleted at the end, after the sparks have removed themselves.
    auto* layer = new KivBase;
    auto* sparks = new FlareSparks(6, {0, 0, 0}, 50.0f, 100.0f, 0.0f, 2 * kPi, 0, 2.0f, 0.5);
    layer->addChild(sparks);
    // With colour 0 the flash is orange and each spark is white.
    EXPECT_EQ(sparks->color, 0xFFFF4000u);
    ASSERT_EQ(children(*sparks), 6);
    auto* spark = static_cast<StreakParticle*>(sparks->getFirstChild());
    EXPECT_EQ(spark->color, 0xFFFFFFFFu);
    EXPECT_EQ(spark->pSkin, sheet.resources.find(true, u"spark:1"));
    layer->tick(0.0, 0.125);
    EXPECT_FLOAT_EQ(sparks->scale.x, 1.0f) << "half the flash gone after 1/8 s";
    for (int i = 0; i < 20; ++i)
        layer->tick(0.0, 0.125);
    // After 21 ticks of 1/8 s the sparks are gone, and the flare has left the layer.
    EXPECT_EQ(layer->getFirstChild(), nullptr) << "gone with its last spark";
    delete layer;

    // Given red, the flash is red and the sparks use frame 0.
    FlareSparks red(1, {0, 0, 0}, 1.0f, 2.0f, 0.0f, 1.0f, 0xFFFF0000, 1.0f, 0.5);
    EXPECT_EQ(red.color, 0xFFFF0000u);
    EXPECT_EQ(static_cast<StreakParticle*>(red.getFirstChild())->pSkin, sheet.resources.find(true, u"spark:0"));
}

TEST_F(FlareTest, SpawnedFlareSizesAndEnd)
{
    // The test expects the big sprite at size 1.5 for 3.0, and the small sprite at size 2 for 2.0.
    auto* big = static_cast<FlareFlash*>(spawnFlare({0, 0, 0}, 0xFFFFFFFF, 1, 2.0, 3.0f));
    EXPECT_EQ(big->pSkin, sheet.resources.find(true, u"flareBig:0"));
    EXPECT_EQ(big->size, 1.5f);
    auto* small = static_cast<FlareFlash*>(spawnFlare({0, 0, 0}, 0xFFFFFFFF, 1, 2.0, 2.0f));
    EXPECT_EQ(small->pSkin, sheet.resources.find(true, u"flareSmall:1"));
    EXPECT_EQ(small->size, 2.0f);
    small->tick(0.0, 0.25);
    // The scale has random jitter of ±25% around size × 0.5.
    EXPECT_GE(small->scale.x, 0.75f * 2.0f * 0.5f);
    EXPECT_LT(small->scale.x, 1.25f * 2.0f * 0.5f);
    small->tick(0.0, 0.25);
    // After two quarter-second ticks progress is exactly 1 and the flare lives; only a further
    // step kills it.
    EXPECT_FALSE(small->bDead) << "progress exactly 1";
    small->tick(0.0, 0.01);
    EXPECT_TRUE(small->bDead);
    delete big;
    delete small;
}

TEST_F(FlareTest, BigFlarePullsInStreaksOneATickUpToFifty)
{
    FlareBig flare({5, 5, 0}, 1.0);
    EXPECT_EQ(flare.wantedStreaks(0.0), 1);
    EXPECT_EQ(flare.wantedStreaks(1.0), 4);
    // The wanted count reaches its cap of 50 between ages 6.07 and 6.08.
    EXPECT_EQ(flare.wantedStreaks(6.07), 49);
    EXPECT_EQ(flare.wantedStreaks(6.08), 50);
    EXPECT_EQ(flare.wantedStreaks(100.0), 50);
    int made = 0;
    // The maker checks its inputs and returns a bare node; the later count of 50 shows each one
    // becomes a child of the flare.
    FlareBig::setStreakMaker([&](const Vec3& centre, float angle, float radius) -> KivBase* {
        EXPECT_EQ(centre.x, 5.0f);
        EXPECT_GE(angle, 0.0f);
        EXPECT_GE(radius, 50.0f);
        EXPECT_LT(radius, 300.0f);
        ++made;
        return new KivBase;
    });
    flare.tick(0.0, 1.0);  // wants 1 at age 0
    flare.tick(1.0, 1.0);  // wants 4 at age 1: one more a tick
    // At age 1 four streaks are wanted, but only one is added per tick.
    EXPECT_EQ(made, 2);
    // Two hundred more ticks hold the count at the cap.
    for (int i = 0; i < 200; ++i)
        flare.tick(2.0 + i, 1.0);
    EXPECT_EQ(children(flare), 50);
    EXPECT_FLOAT_EQ(flare.scale.x, 2.0f) << "grown for two seconds";
    // The inner part turns against the flare's rotation, so it stays still on screen.
    EXPECT_FLOAT_EQ(flare.inner.rotation.z, -flare.rotation.z);
}

TEST_F(ParticleSpawnerTest, ConesSlowTheirEdgesAndFullCirclesDoNot)
{
    struct Case {
        float spread;
        bool bSlowed;
    };
    for (const Case& c : {Case{kPi, true}, Case{2 * kPi, false}}) {
        KivBase* burst = spawnParticleBurst(200, {0, 0, 0}, 50.0f, 100.0f, 0.0f, c.spread, 0xFFFFFFFF, 1.0);
        EXPECT_EQ(children(*burst), 200);
        float slowest = 1000.0f;
        for (KivBase* k = burst->getFirstChild(); k; k = static_cast<KivBase*>(k->pNext)) {
            auto* p = static_cast<BurstParticle*>(k);
            const float angle = std::atan2(p->endPosition.y, p->endPosition.x);
            const float d = std::hypot(p->endPosition.x, p->endPosition.y);
            // In a cone the reach is scaled by cos(angle / (spread / 2) × π / 2): 1 at the centre
            // and 0 at the cone's edges.
            const float slowing = c.bSlowed ? std::cos(angle / (c.spread / 2) * kPi / 2) : 1.0f;
            EXPECT_LE(d, 100.0f * slowing + 1e-3f);
            EXPECT_GE(d, 50.0f * slowing - 1e-3f);
            slowest = std::min(slowest, d);
        }
        if (c.bSlowed)
            EXPECT_LT(slowest, 10.0f) << "side particles of a half-turn cone barely move";
        else
            EXPECT_GE(slowest, 50.0f);
        delete burst;
    }
}

TEST_F(ParticleSpawnerTest, BurstsEndWithTheirParticles)
{
    KivBase layer;
    // A burst with zero particles removes itself on its first tick.
    layer.addChild(spawnParticleBurst(0, {0, 0, 0}, 1.0f, 2.0f, 0.0f, 1.0f, 0xFFFFFFFF, 1.0));
    layer.tick(0.0, 0.01);
    EXPECT_EQ(layer.getFirstChild(), nullptr) << "an empty burst goes in its first tick";

    KivBase* glints = spawnGlint({0, 0, 0}, 10.0f, 20.0f, 0.0f, 1.0f, 0xFFFFFFFF, 0.5);
    // A glint has two children, and a smoke burst one per requested particle.
    EXPECT_EQ(children(*glints), 2);
    layer.addChild(glints);
    KivBase* smoke = makeSmokeBurst(12, {0, 0, 0}, 10.0f, 20.0f, 0.0f, 1.0f, 0.5f, 1.0f, 0xFFFFFFFF, 0.5, 1.0);
    EXPECT_EQ(children(*smoke), 12);
    layer.addChild(smoke);
    layer.addChild(makeExplosionBurst(5, {0, 0, 0}, 10.0f, 20.0f, 0.0f, 1.0f, 0.5f, 1.0f, 0xFFFFFFFF, 0.5, 1.0));
    layer.addChild(spawnParticleBurst(7, {0, 0, 0}, 1.0f, 2.0f, 0.0f, 1.0f, 0xFFFFFFFF, 2.0));
    // Twelve ticks of 0.1 s, 1.2 s in all, during which every burst must go.
    for (int i = 0; i < 12; ++i)
        layer.tick(0.0, 0.1);
    EXPECT_EQ(layer.getFirstChild(), nullptr) << "every burst went with its particles";
}
