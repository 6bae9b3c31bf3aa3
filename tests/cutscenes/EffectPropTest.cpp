/*
 * Tests the effect props. The tapered beam is laid between two points and builds its strip
 * geometry from them. The black hole spawns inward-falling streaks at a rate that grows with its
 * age, and each streak runs its own head-then-tail fall. Big flares use these streaks once they
 * are installed, and comets draw their set-up from the generator, fly straight and end off screen.
 * Random tests set randomSeed first, so drawn values and the generator state afterwards are exact.
 * Props are ticked directly, except the comets in the last test, which are ticked as children of a
 * scene so that its camera decides when they have left the view.
 */
#include "cutscenes/CutscenePropBlackHole.h"
#include "cutscenes/CutscenePropComet.h"
#include "cutscenes/CutscenePropTaperBeamPlim.h"
#include "cutscenes/EnergyPullStreak.h"

#include "CutsceneFixture.h"
#include "core/GlobalRandom.h"
#include "cutscenes/ContextCutscene.h"
#include "media/Skin.h"
#include "media/StripQuad.h"
#include "support/Angles.h"
#include "world/FlareBig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class EffectPropTest : public CutsceneFixture {};

TEST_F(EffectPropTest, BeamWithoutEndsShowsOnlyItsFlaresAtTheOrigin)
{
    // A beam with no endpoints has zero length and width, and both flares sit at the origin.
    CutscenePropTaperBeamPlim beam;
    EXPECT_EQ(beam.length, 0.0f);
    EXPECT_EQ(beam.endWidth, 0.0f);
    EXPECT_EQ(beam.middleWidth, 0.0f);
    EXPECT_EQ(beam.startFlare->position.x, 0.0f);
    EXPECT_EQ(beam.endFlare->position.y, 0.0f);
    // The beam draws its own strip as its skin and owns it.
    EXPECT_EQ(beam.pSkin, beam.strip);
    EXPECT_TRUE(beam.bOwnsSkin);
    // The two children are the start and end flares.
    EXPECT_EQ(beam.countChildren(), 2);
}

TEST_F(EffectPropTest, BeamLiesBetweenItsEndsThinAtTheEndsAndDoubleInTheMiddle)
{
    struct Case {
        Vec3 from, to;
        float width, length, angle;
    };
    // Length is the distance between the ends, for example (0,0) to (-30,-40) gives 50, and the
    // angle is atan2 of the direction; equal ends give length 0 and angle 0.
    const Case cases[] = {
        {{-50, 0, 0}, {50, 0, 0}, 1.0f, 100.0f, 0.0f},
        {{10, 10, 0}, {10, 110, 0}, 0.5f, 100.0f, kPi / 2.0f},
        {{0, 0, 0}, {-30, -40, 0}, 2.0f, 50.0f, std::atan2(-40.0f, -30.0f)},
        {{7, 7, 0}, {7, 7, 0}, 1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        CutscenePropTaperBeamPlim beam;
        beam.width = c.width;
        beam.setEndpoints(c.from, c.to);
        EXPECT_FLOAT_EQ(beam.length, c.length);
        EXPECT_FLOAT_EQ(beam.endWidth, 16.0f * c.width);
        EXPECT_FLOAT_EQ(beam.middleWidth, 32.0f * c.width);
        EXPECT_FLOAT_EQ(beam.rotation.z, c.angle);
        EXPECT_FLOAT_EQ(beam.position.x, (c.from.x + c.to.x) / 2.0f);
        EXPECT_FLOAT_EQ(beam.position.y, (c.from.y + c.to.y) / 2.0f);
        EXPECT_EQ(beam.startFlare->position.x, c.from.x);
        EXPECT_EQ(beam.endFlare->position.y, c.to.y);
        // The strip: its first pair at +length/2, 8 thick each side; the
        // middle of 8 segments (s = 3/7 and 4/7) near the full 16.
        const Vertex* v = beam.strip->vertexBuffer.vertices;
        EXPECT_FLOAT_EQ(v[0].x, c.length / 2.0f);
        EXPECT_FLOAT_EQ(v[0].y, 8.0f * c.width);
        EXPECT_FLOAT_EQ(v[1].y, -8.0f * c.width);
        // Pair 7 (vertices 14 and 15) is the far end of the 8-pair strip, at -length/2.
        EXPECT_FLOAT_EQ(v[14].x, -c.length / 2.0f);
        EXPECT_NEAR(v[6].y, (8.0f + 8.0f * std::sin(kPi * 3.0f / 7.0f)) * c.width, 1e-4f);
    }
}

TEST_F(EffectPropTest, BeamTextureRunsAlongAndItsFlaresFlicker)
{
    CutscenePropTaperBeamPlim beam;
    beam.setEndpoints(Vec3{-100, 0, 0}, Vec3{100, 0, 0});
    beam.tick(0.0, 0.25);
    // After 0.25 s the texture has run 64 texels, 256 a second.
    EXPECT_FLOAT_EQ(beam.strip->texelOffset.x, 64.0f);
    const float mapping = beam.strip->mappingWidth();
    // The first vertex's u is the half length 100 minus the offset 64, divided by the strip's
    // mapping width.
    EXPECT_FLOAT_EQ(beam.strip->vertexBuffer.vertices[0].u, (100.0f - 64.0f) / mapping);
    for (int i = 0; i < 3; ++i)
        beam.tick(0.0, 0.25);
    EXPECT_FLOAT_EQ(beam.strip->texelOffset.x, 0.0f);  // wrapped at 256
    for (int i = 0; i < 20; ++i) {
        beam.tick(0.0, 0.01);
        // The flares flicker between 0.75 and 1.25 of their size.
        EXPECT_GE(beam.startFlare->scale.x, 0.75f);
        EXPECT_LT(beam.startFlare->scale.x, 1.25f);
    }
}

TEST_F(EffectPropTest, BlackHoleWantsMoreStreaksAsItAgesUpToTwentyFive)
{
    struct Case {
        double age;
        int streaks;
    };
    // The cases fit floor((1 + 2 x age) squared), capped at 25; for example, 0.21 gives 1.42
    // squared, about 2.02, so 2, while 0.2 gives 1.96, so 1.
    const Case cases[] = {{0.0, 1}, {0.2, 1}, {0.21, 2}, {0.5, 4}, {1.0, 9}, {1.5, 16}, {2.0, 25}, {10.0, 25}};
    for (const Case& c : cases)
        EXPECT_EQ(CutscenePropBlackHole::wantedStreaks(c.age), c.streaks) << c.age;
}

TEST_F(EffectPropTest, BlackHoleSpawnsAStreakInItsFirstTickAndGrowsForTwoSeconds)
{
    CutscenePropBlackHole hole(Vec3{30, 40, 0});
    EXPECT_EQ(hole.position.x, 30.0f);
    randomSeed = 2;
    // The first tick already spawns one streak, so the hole never starts empty.
    hole.tick(0.1, 0.1);
    ASSERT_EQ(hole.countChildren(), 1);
    auto* streak = static_cast<EnergyPullStreak*>(hole.getFirstChild());
    EXPECT_EQ(streak->color, 0x80000000u);
    // Draws 45, then 29216: the angle first, then the radius.
    EXPECT_FLOAT_EQ(streak->angle, 2.0f * kPi * float(45.0 / 65536.0));
    EXPECT_FLOAT_EQ(streak->radius, 50.0f + 250.0f * float(29216.0 / 65536.0));
    EXPECT_EQ(streak->centre.y, 40.0f);
    // After 0.1 s the scale is 0.1 and the rotation -0.1: it grows 1 a second and turns -1 rad a
    // second.
    EXPECT_FLOAT_EQ(hole.scale.x, 0.1f);
    EXPECT_FLOAT_EQ(hole.rotation.z, -0.1f);
    for (int i = 0; i < 30; ++i)
        hole.tick(0.1 * (i + 2), 0.1);
    // After 3.1 s the scale has stopped at 2.
    EXPECT_FLOAT_EQ(hole.scale.x, 2.0f);
    // Each lives half a second and one comes a tick: never more than 25, nor
    // more than half a second's worth of ticks.
    EXPECT_LE(hole.countChildren(), 6);
}

TEST_F(EffectPropTest, StreakHeadFallsInAQuarterSecondAndTheTailInTheNext)
{
    EnergyPullStreak streak(Vec3{10, 20, 0}, 50.0f, 0.0f);
    // Radius 50 at angle 0 gives rotation pi, pointing back at the centre.
    EXPECT_FLOAT_EQ(streak.rotation.z, kPi);
    EXPECT_TRUE(streak.bSkipVisibility);
    const float width = streak.pSkin->width;
    streak.tick(0.0, 0.125);  // p = 0.5: head at 50 x 0.75
    EXPECT_FLOAT_EQ(streak.position.x, 10.0f + 37.5f);
    // The streak spans from the radius 50 to the head at 37.5, 12.5 long; its y scale is half
    // that.
    EXPECT_FLOAT_EQ(streak.scale.x, 12.5f / width);
    EXPECT_FLOAT_EQ(streak.scale.y, 6.25f / width);
    streak.tick(0.0, 0.125);  // the head arrives; the whole ray is streak
    EXPECT_FLOAT_EQ(streak.position.x, 10.0f);
    EXPECT_FLOAT_EQ(streak.scale.x, 50.0f / width);
    streak.tick(0.0, 0.125);
    // The tail now falls, leaving 37.5 of the ray.
    EXPECT_FLOAT_EQ(streak.scale.x, 37.5f / width);
    EXPECT_FALSE(streak.bDead);
    streak.tick(0.0, 0.125);
    // The fourth tick, half a second in, ends the streak.
    EXPECT_TRUE(streak.bDead);
}

TEST_F(EffectPropTest, BigFlarePullsInTheseStreaksOnceInstalled)
{
    // installInBigFlares sets a maker that FlareBig holds globally, so it stays in force until it
    // is reset.
    EnergyPullStreak::installInBigFlares();
    FlareBig flare(Vec3{5, 5, 0}, 1.0);
    flare.tick(0.01, 0.01);
    ASSERT_EQ(flare.countChildren(), 1);
    auto* streak = dynamic_cast<EnergyPullStreak*>(flare.getFirstChild());
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(streak->color, 0xFFFFFFFFu);
    EXPECT_EQ(streak->centre.x, 5.0f);
    // Reset so that big flares in other tests spawn no streaks.
    FlareBig::setStreakMaker(nullptr);
}

TEST_F(EffectPropTest, CometDrawsPhaseSignSpinThenTurn)
{
    // Four draws a comet, whatever a scene placing several of them assumes:
    // the generator stands four steps on afterwards.
    struct Case {
        uint32_t seed;
        float phase, spin, turn;
        uint32_t stateAfter;
    };
    const Case cases[] = {
        {4242, 13891, 0.25f + 0.25f * 8669.0f / 65536.0f, 39461, 2586181366u},
        {2, 45, -(0.25f + 0.25f * 24198.0f / 65536.0f), 50563, 3313746278u},
    };
    for (const Case& c : cases) {
        randomSeed = c.seed;
        CutscenePropComet comet(Vec3{1, 2, 0}, 0.5f, 100.0f);
        // The spin's size comes from its own draw (0.25 to 0.5) and its sign from an earlier one,
        // so seed 2 turns the other way.
        EXPECT_FLOAT_EQ(comet.tailPhase, 2.0f * kPi * (c.phase / 65536.0f)) << c.seed;
        EXPECT_FLOAT_EQ(comet.spin, c.spin) << c.seed;
        EXPECT_FLOAT_EQ(comet.rotation.z, 2.0f * kPi * (c.turn / 65536.0f)) << c.seed;
        EXPECT_EQ(comet.position.y, 2.0f);
        EXPECT_EQ(randomSeed, c.stateAfter) << c.seed;
    }
}

TEST_F(EffectPropTest, CometFliesStraightWithItsTailAlongItsWay)
{
    // Direction pi/2 at speed 100 flies straight up: 50 units in 0.5 s.
    CutscenePropComet comet(Vec3{0, 0, 0}, kPi / 2.0f, 100.0f);
    const float turn = comet.rotation.z;
    comet.tick(0.0, 0.5);
    EXPECT_NEAR(comet.position.x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(comet.position.y, 50.0f);
    EXPECT_FLOAT_EQ(comet.rotation.z, turn + comet.spin * 0.5f);
    // The tail lies 60 times its y scale of 2.6 from the head, along the line of flight.
    EXPECT_NEAR(comet.tail.position.y, 50.0f + 60.0f * 2.6f, 1e-3f);
    EXPECT_FLOAT_EQ(comet.tail.rotation.z, kPi / 2.0f);
    EXPECT_FLOAT_EQ(comet.tail.scale.y, 2.6f);
}

// A scene whose timeline is only its children: the comets, ticked under
// its camera.
class CometScene : public ContextCutscene {};

TEST_F(EffectPropTest, CometEndsOnlyOnceItsTailWasCulledBeyondTheEdgeItFliesTo)
{
    struct Case {
        Vec3 at;
        float direction;
        bool tailDrawn;
        bool ends;
    };
    // Speed is 0, so only the position, the direction and the tail's drawn flag decide whether a
    // comet ends.
    const Case cases[] = {
        {{500, 0, 0}, 0.0f, false, true},    // beyond the right edge, moving right
        {{500, 0, 0}, 0.0f, true, false},    // its tail still on screen
        {{-500, 0, 0}, 0.0f, false, false},  // beyond the left edge, coming in
        {{-500, 0, 0}, kPi, false, true},    // ... or leaving
        {{0, 300, 0}, kPi / 2.0f, false, true},
        {{0, -300, 0}, kPi / 2.0f, false, false},
        {{0, 0, 0}, 0.0f, false, false},     // in view
    };
    for (const Case& c : cases) {
        CometScene scene;
        auto* comet = new CutscenePropComet(c.at, c.direction, 0.0f);
        // Sets the tail as the last draw would have left it.
        comet->tail.bVisible = c.tailDrawn;
        scene.pProps->addChild(comet);
        // Under the scene's camera, not drawn; the walk after the one that
        // marked it dead has deleted it.
        scene.tick(0.0, 0.0);
        scene.tick(0.0, 0.0);
        EXPECT_EQ(scene.pProps->countChildren(), c.ends ? 0 : 1) << c.at.x << "," << c.at.y << " " << c.direction;
    }
}

}  // namespace
