// The lava belt: the ship's cruise, the rock's dive and impact at 8.001 s,
// the cues that follow, the shower of 75 rocks and the end at 39.001 s.

#include "cutscenes/ContextCutsceneMeteors.h"
#include "cutscenes/CutscenePropAsteroidLava.h"
#include "cutscenes/CutscenePropSpaceship360.h"

#include "CutsceneFixture.h"
#include "core/GlobalRandom.h"
#include "media/BlendCamera.h"
#include "media/SparkBurst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class MeteorsTest : public CutsceneFixture {
protected:
    static std::vector<CutscenePropAsteroidLava*> rocks(ContextCutsceneMeteors& scene)
    {
        std::vector<CutscenePropAsteroidLava*> found;
        for (KivBase* c = scene.pProps->getFirstChild(); c; c = static_cast<KivBase*>(c->pNext))
            if (auto* rock = dynamic_cast<CutscenePropAsteroidLava*>(c); rock && !rock->bDead)
                found.push_back(rock);
        return found;
    }
};

TEST_F(MeteorsTest, BubblesNarrationsShakesAndTheEndAtThirtyNine)
{
    ContextCutsceneMeteors scene;
    EXPECT_EQ(scene.pMusic, nullptr);
    EXPECT_EQ(scene.pSpeaker, scene.pShip);
    EXPECT_NEAR(playToFinish(scene, 60.0), 39.001, 0.011);
    // Cues at x.001 fire in the frame at x.01. Bubbles sit 20 right and 20
    // above the ship, which rests at 3600 after its knock.
    expectTold("bubble", {
                             {10.001, "plain at 3620,20 Ouch!"},
                             {12.001, "plain at 3620,20 Who leaves a burning rock|in the middle of space?"},
                             {17.001, "plain at 3620,20 Is the paint scratched?"},
                             {23.001, "plain at 3620,20 Just the one?"},
                         });
    expectTold("narration", {
                                {20.001, "1 That was a lava meteor."},
                                {25.001, "1 Well... mostly just the one."},
                                {29.001, "1 Give or take a few."},
                                {35.001, "1 Seventy-five. Give or take."},
                            });
    expectTold("shake", {{19.001, "0.05 for 1.0 s"}, {35.001, "0.05 for 1.0 s"}});
    expectTold("sound", {{8.001, "bonk"},
                         {8.001, "rock1"},
                         {10.001, "speechBeep"},
                         {12.001, "speechBeep"},
                         {17.001, "speechBeep"},
                         {23.001, "speechBeep"}});
    // The camera: with the ship, the knock, then on to 4000 twice.
    expectTold("cue", {{0.001, "to 1600.0,0.0 easing 1 over 4.00 s"},
                       {4.001, "to 3200.0,0.0 easing 1 over 4.00 s"},
                       {8.001, "to 3600.0,0.0 easing 3 over 2.00 s"},
                       {30.001, "to 4000.0,0.0 easing 6 over 4.00 s"},
                       {32.001, "to 4000.0,0.0 easing 6 over 4.00 s"}});
    expectTold("wipe", {{37.001, "1.0"}});
}

TEST_F(MeteorsTest, ShipCruisesTheRockStrikesItAndTheKnockThrowsItRight)
{
    ContextCutsceneMeteors scene;
    engine.frame(&scene);
    // Sine-eased in from -800, a hair past the start after one frame.
    EXPECT_NEAR(scene.pShip->position.x, -800.0f, 0.05f);
    playUntil(scene, scene.time, 4.0);
    EXPECT_NEAR(scene.pShip->position.x, 1600.0f, 0.01f);
    EXPECT_EQ(scene.pBigAsteroid, nullptr);
    playUntil(scene, scene.time, 6.01);
    ASSERT_NE(scene.pBigAsteroid, nullptr);
    EXPECT_FLOAT_EQ(scene.pBigAsteroid->rotation.z, 3.14159265f);
    playUntil(scene, scene.time, 8.0);
    // Both close on (3200, 0): the rock at 400 x and 480 y a second for 2 s.
    EXPECT_NEAR(scene.pShip->position.x, 3199.6f, 0.01f);
    const Vec3 struck = scene.pBigAsteroid->position;
    EXPECT_NEAR(struck.x, 3200.2f, 0.01f);
    EXPECT_NEAR(struck.y, 0.24f, 0.01f);

    engine.frame(&scene);
    EXPECT_EQ(scene.pBigAsteroid, nullptr);
    // The three fragments start where the rock was and fly off downwards at 100.
    const std::vector<CutscenePropAsteroidLava*> fragments = rocks(scene);
    ASSERT_EQ(fragments.size(), 3u);
    const float scales[] = {0.35f, 0.55f, 0.3f};
    const float angles[] = {3.5342917f, 4.3196898f, 5.1050882f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(fragments[i]->scale.x, scales[i]);
        EXPECT_FLOAT_EQ(fragments[i]->rotation.z, angles[i]);
        EXPECT_NEAR(fragments[i]->velocity.x, 100.0f * std::cos(angles[i]), 1e-3f);
        EXPECT_NEAR(fragments[i]->velocity.y, 100.0f * std::sin(angles[i]), 1e-3f);
        EXPECT_LT(fragments[i]->velocity.y, 0.0f);
    }
    // The flash lies over the ship, the last prop.
    EXPECT_NE(dynamic_cast<SparkBurst*>(scene.pProps->getLastChild()), nullptr);
    EXPECT_EQ(scene.pShip->thrust.target, 0.25f);

    playUntil(scene, scene.time, 10.0);
    EXPECT_NEAR(scene.pShip->position.x, 3600.0f, 0.01f);
    playUntil(scene, scene.time, 30.0);
    EXPECT_NEAR(scene.pShip->position.x, 3600.0f, 0.01f);
    // The camera kept the ship in the middle.
    EXPECT_NEAR(scene.blendCamera()->position.x, 3600.0f, 0.01f);
    playUntil(scene, scene.time, 38.0);
    EXPECT_NEAR(scene.blendCamera()->position.x, 4000.0f, 0.01f);
}

TEST_F(MeteorsTest, ShowerRocksGrowAndSpeedUpToRockFiftyAndStartInTheirBands)
{
    ContextCutsceneMeteors scene;
    playUntil(scene, scene.time, 32.0);
    const size_t before = rocks(scene).size();
    randomSeed = 20261212u;
    engine.frame(&scene);
    std::vector<CutscenePropAsteroidLava*> field = rocks(scene);
    ASSERT_EQ(field.size(), before + 75u);
    field.erase(field.begin(), field.begin() + std::ptrdiff_t(before));

    // The first rock is the smallest and slowest and starts nearest; the
    // twenty-sixth halfway grown; from the fifty-first on all are alike.
    // Each start band is where the rock was made, a frame's drift to the left
    // allowed for (it was ticked once since).
    const struct {
        size_t first, last;
        float scale, speed, leftmost, rightmost;
    } kinds[] = {
        {0, 0, 0.25f, 100.0f, 4440.0f - 1.0f, 4640.0f},
        {25, 25, 0.875f, 200.0f, 4940.0f - 2.0f, 5740.0f},
        {50, 74, 1.5f, 300.0f, 5440.0f - 3.0f, 6840.0f},
    };
    for (const auto& kind : kinds)
        for (size_t i = kind.first; i <= kind.last; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(field[i]->scale.x, kind.scale);
            EXPECT_FLOAT_EQ(field[i]->velocity.x, -kind.speed);
            EXPECT_GE(field[i]->position.x, kind.leftmost);
            EXPECT_LE(field[i]->position.x, kind.rightmost);
        }
    for (size_t i = 0; i < field.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(field[i]->position.y, -240.0f);
        EXPECT_LE(field[i]->position.y, 240.0f);
        EXPECT_GE(field[i]->rotation.z, 3.14159265f * 0.75f);
        EXPECT_LE(field[i]->rotation.z, 3.14159265f * 1.25f);
        if (i > 0) {
            EXPECT_GE(field[i]->scale.x, field[i - 1]->scale.x);
            EXPECT_LE(field[i]->velocity.x, field[i - 1]->velocity.x);
        }
    }

    // From this generator state the field is always this one: five draws a
    // rock (its height, its distance, its glow's phase and rate, its turn),
    // worked out by hand from the effect generator's sequence.
    const struct {
        size_t rock;
        float x, y, rate, phase, turn;
    } drawn[] = {
        {0, 4479.927f, 44.231f, 0.825981f, 0.95098f, 3.22524f},
        {25, 5731.750f, -38.547f, 0.610756f, 0.90139f, 2.66194f},
        {74, 5559.855f, 69.001f, 0.580505f, 0.36559f, 2.93278f},
    };
    for (const auto& rock : drawn) {
        SCOPED_TRACE(rock.rock);
        const CutscenePropAsteroidLava& found = *field[rock.rock];
        EXPECT_NEAR(found.position.x, rock.x, 0.02f);
        EXPECT_NEAR(found.position.y, rock.y, 0.01f);
        EXPECT_NEAR(found.rate, rock.rate, 1e-5f);
        EXPECT_NEAR(found.phase, rock.phase, 1e-4f);
        EXPECT_NEAR(found.rotation.z, rock.turn, 1e-4f);
    }
}

TEST_F(MeteorsTest, NarrationsFitThreeLinesInEveryLanguageAndTheScreenInEnglish)
{
    expectNarrationsFit({
        STR_CUTSCENEMETEORS4, STR_CUTSCENEMETEORS6, STR_CUTSCENEMETEORS7, STR_CUTSCENEMETEORS8
    });
}

}  // namespace
