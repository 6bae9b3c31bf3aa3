// The nap on the rock: the ship's route and rocking, the two skids, the
// bubble and narrations, and the end at 25.5 s with a still camera.

#include "cutscenes/ContextCutsceneNap.h"
#include "cutscenes/CutscenePropSpaceship360.h"

#include "CutsceneFixture.h"
#include "media/BlendCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float kQuarterPi = 0.78539816f;

class NapTest : public CutsceneFixture {};

TEST_F(NapTest, OneBubbleThreeNarrationsTwoSkidsAndTheEndAtTwentyFiveAndAHalf)
{
    ContextCutsceneNap scene;
    EXPECT_EQ(scene.pMusic, nullptr);
    EXPECT_EQ(scene.pSpeaker, scene.pShip);
    EXPECT_NEAR(playToFinish(scene, 40.0), 25.5, 0.011);
    expectTold("narration", {{13.5, "1 Now?!"}, {15.5, "1 Seriously?"}, {19.5, "1 That's more like it."}});
    // The ship rests on the rock at 0.65 of its route: the bubble 20 up and right of it.
    Vec3 resting;
    scene.path.evaluate(0.65f * scene.path.totalLength, resting);
    expectTold("bubble", {{10.5, "plain at " + std::to_string(int(std::lround(resting.x + 20.0f))) + "," +
                                     std::to_string(int(std::lround(resting.y + 20.0f))) + " Comfy rock. Nap time!"}});
    // Both skids come from the right edge; the second an octave lower.
    expectTold("sound", {{3.5, "skid at x 400, frequency x1.00"},
                         {7.5, "loseClothing"},
                         {10.5, "speechBeep"},
                         {17.5, "skid at x 400, frequency x0.50"}});
    expectTold("wipe", {{23.5, "1.0"}});
    EXPECT_TRUE(eventsOf("cue").empty());
}

TEST_F(NapTest, ShipRisesRocksSettlesOnTheRockAndLeavesPastTheTopRight)
{
    ContextCutsceneNap scene;
    EXPECT_EQ(scene.pAsteroid->pSkin, ResourceManager::active()->find(true, u"asteroid:40"));
    EXPECT_EQ(scene.pAsteroid->position.x, -40.0f);
    EXPECT_EQ(scene.pAsteroid->scale.x, 1.5f);
    playUntil(scene, scene.time, 1.99);
    // Waiting below the bottom edge at the route's start.
    EXPECT_NEAR(scene.pShip->position.x, -300.0f, 1e-3f);
    EXPECT_NEAR(scene.pShip->position.y, -312.0f, 1e-3f);
    playUntil(scene, scene.time, 4.5);
    EXPECT_FLOAT_EQ(scene.pathProgress.value, 0.3f);
    const Vec3 braked = scene.pShip->position;
    // The rocking: +pi/4 by 5.25 s, -pi/4 by 6 s, back to 0 by 6.75 s.
    playUntil(scene, scene.time, 5.26);
    EXPECT_FLOAT_EQ(scene.headingOffset.value, kQuarterPi);
    playUntil(scene, scene.time, 6.01);
    EXPECT_FLOAT_EQ(scene.headingOffset.value, -kQuarterPi);
    playUntil(scene, scene.time, 6.76);
    EXPECT_FLOAT_EQ(scene.headingOffset.value, 0.0f);
    EXPECT_EQ(scene.pShip->position.x, braked.x);
    playUntil(scene, scene.time, 8.6);
    EXPECT_FLOAT_EQ(scene.pathProgress.value, 0.65f);
    // The rock turns a quarter radian a second whatever the frames.
    EXPECT_NEAR(scene.pAsteroid->rotation.z, 0.25f * 8.6f, 1e-3f);
    playUntil(scene, scene.time, 19.0);
    EXPECT_FLOAT_EQ(scene.pathProgress.value, 1.0f);
    EXPECT_NEAR(scene.pShip->position.x, 400.0f, 1e-2f);
    EXPECT_NEAR(scene.pShip->position.y, 312.0f, 1e-2f);
    // The camera never moved.
    EXPECT_EQ(scene.blendCamera()->position.x, 0.0f);
    EXPECT_EQ(scene.blendCamera()->position.y, 0.0f);
}

TEST_F(NapTest, NarrationsFitThreeLinesInEveryLanguageAndTheScreenInEnglish)
{
    expectNarrationsFit({
        STR_CUTSCENENAP2, STR_CUTSCENENAP3, STR_CUTSCENENAP4
    });
}

}  // namespace
