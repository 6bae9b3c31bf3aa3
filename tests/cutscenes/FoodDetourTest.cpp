/*
 * Plays the food detour cutscene through the shared cutscene fixture and checks it from four
 * sides: the narrations, bubbles, sounds and wipe logged against their times, the ship's place and
 * thrust at chosen moments along its route, the road sign's bob, and whether the narration strings
 * fit in every language. Each test builds its own scene, so no state passes from one test to the
 * next.
 */
#include "cutscenes/ContextCutsceneFoodDetour.h"
#include "cutscenes/CutscenePropSpaceship360.h"

#include "CutsceneFixture.h"
#include "world/SpeechBubble.h"

#include <gtest/gtest.h>

namespace {

class FoodDetourTest : public CutsceneFixture {};

TEST_F(FoodDetourTest, TheNarratorAndTheCrewArgueOnCueAndTheSceneEndsAtSixty)
{
    // The theme is started before the scene exists, and the scene is then expected to hold no
    // music of its own.
    startMusic(u"musicTheme");
    ContextCutsceneFoodDetour scene;
    EXPECT_EQ(scene.pMusic, nullptr);
    playToFinish(scene, 70.0);
    EXPECT_TRUE(scene.bFinished);
    // The 0.0101 tolerance leaves a little over a hundredth of a second for the last frame to run
    // past sixty.
    EXPECT_NEAR(scene.time, 60.0, 0.0101);
    // Seven narrations (one of two lines) and four bubbles.
    expectTimeline({
        {11.0, "narration", "1 Hey! Where are you going?"},
        {12.0, "sound", "skid panned at x 400"},
        {15.0, "narration", "1 Earth is the other way!"},
        {20.0, "bubble", "mirrored at * Just a quick snack!"},
        {20.0, "sound", "speechBeep"},
        {24.0, "narration", "1 You had a snack an hour ago."},
        {28.0, "bubble", "mirrored at * Saving the world|is hungry work!"},
        {28.0, "sound", "speechBeep"},
        {31.0, "narration", "1 Fine. But make it quick."},
        {35.0, "narration", "1 And bring me something too."},
        {39.0, "narration", "2 Something without eggs in it,"},
        {39.0, "narration", "1 for obvious reasons."},
        {44.0, "narration", "1 Well? What are you waiting for?"},
        {48.0, "bubble", "mirrored at * It's closed."},
        {48.0, "sound", "speechBeep"},
        {50.0, "bubble", "mirrored at * The sign says: back in five planets."},
        {50.0, "sound", "speechBeep"},
        {58.0, "wipe", "1.0"},
        {58.0, "music", "fade out"},
    });
    // Exactly one wipe, towards 1.0, is asked for over the whole scene.
    EXPECT_EQ(wipeTargets, std::vector<float>{1.0f});
}

TEST_F(FoodDetourTest, ShipWaitsBelowTheScreenLoopsOffToTheRightStopsBesideTheSignAndLeavesAtTheTop)
{
    ContextCutsceneFoodDetour scene;
    CutscenePropSpaceship360& ship = *scene.pShip;
    // The ship is also the speaker, so its bubbles are placed from its position.
    EXPECT_EQ(scene.pSpeaker, &ship);
    playUntil(scene, scene.time, 1.99);
    // The route's first point, below the bottom edge.
    EXPECT_FLOAT_EQ(ship.position.x, -120.0f);
    EXPECT_FLOAT_EQ(ship.position.y, -312.0f);
    EXPECT_FLOAT_EQ(ship.thrust.value, 1.0f);

    playUntil(scene, scene.time, 5.0);
    // A fifth of the way: just above and left of the sign.
    EXPECT_NEAR(ship.position.x, -25.0f, 15.0f);
    EXPECT_NEAR(ship.position.y, 37.0f, 15.0f);
    // At five seconds the ship has slowed to a quarter thrust near the sign, against full thrust
    // at the start and on the loop.
    EXPECT_FLOAT_EQ(ship.thrust.value, 0.25f);

    playUntil(scene, scene.time, 13.0);
    // Halfway: on the loop beyond the right edge, at full thrust.
    EXPECT_GT(ship.position.x, 400.0f);
    EXPECT_FLOAT_EQ(ship.thrust.value, 1.0f);

    playUntil(scene, scene.time, 20.5);
    const Vec3 beside = ship.position;
    EXPECT_GT(beside.x, 150.0f);
    EXPECT_LT(beside.x, 350.0f);
    // Progress is exactly 0.75 here, so the ship has stopped beside the sign rather than passing
    // it.
    EXPECT_FLOAT_EQ(scene.pathProgress.value, 0.75f);
    // The bubble stands up and to the left of the ship, flipped.
    auto* bubble = dynamic_cast<SpeechBubble*>(scene.pProps->getLastChild());
    ASSERT_NE(bubble, nullptr);
    EXPECT_FLOAT_EQ(bubble->position.x, beside.x - 20.0f);
    EXPECT_FLOAT_EQ(bubble->position.y, beside.y + 20.0f);
    // A scale of -1 on x is the flip, and the offset of 20 pixels left and up is measured from the
    // ship's stopped position.
    EXPECT_EQ(bubble->scale.x, -1.0f);

    playUntil(scene, scene.time, 52.9);
    // Exact equality shows the ship has not moved at all between the first bubble and this late
    // check.
    EXPECT_EQ(ship.position.x, beside.x);
    EXPECT_EQ(ship.position.y, beside.y);

    playUntil(scene, scene.time, 58.5);
    // By 58.5 seconds the ship has left through the top, at (0, 360).
    EXPECT_FLOAT_EQ(ship.position.x, 0.0f);
    EXPECT_FLOAT_EQ(ship.position.y, 360.0f);
}

TEST_F(FoodDetourTest, RoadSignBobsFourPixelsAroundTheCentre)
{
    ContextCutsceneFoodDetour scene;
    // Both start far outside the bob, so the first frame sets both.
    double lowest = 1e9, highest = -1e9;
    while (scene.time < 7.0) {
        engine.frame(&scene);
        // The sign never drifts sideways; only y moves.
        EXPECT_EQ(scene.pRoadSign->position.x, 0.0f);
        lowest = std::min(lowest, double(scene.pRoadSign->position.y));
        highest = std::max(highest, double(scene.pRoadSign->position.y));
    }
    EXPECT_NEAR(lowest, -4.0, 0.01);
    EXPECT_NEAR(highest, 4.0, 0.01);
}

TEST_F(FoodDetourTest, NarrationsFitTheLinesInEveryLanguage)
{
    // Seven narration strings, each expected to fit within the 3 passed as the last argument.
    expectNarrationsFit({STR_CUTSCENEFOODDETOUR1, STR_CUTSCENEFOODDETOUR2, STR_CUTSCENEFOODDETOUR4,
                         STR_CUTSCENEFOODDETOUR6, STR_CUTSCENEFOODDETOUR7, STR_CUTSCENEFOODDETOUR8,
                         STR_CUTSCENEFOODDETOUR9},
                        3);
}

}  // namespace
