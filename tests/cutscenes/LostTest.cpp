#include "cutscenes/ContextCutsceneLost.h"
#include "cutscenes/CutscenePropSpaceship360.h"

#include "CutsceneFixture.h"

#include <gtest/gtest.h>

namespace {

class LostTest : public CutsceneFixture {};

TEST_F(LostTest, CrewAndNarratorDiscussTheWayOnCueAndTheSceneEndsAtSixty)
{
    startMusic(u"musicTheme");
    ContextCutsceneLost scene;
    EXPECT_EQ(scene.pMusic, nullptr);
    playToFinish(scene, 70.0);
    EXPECT_TRUE(scene.bFinished);
    EXPECT_NEAR(scene.time, 60.0, 0.0101);
    // Six narrations and two bubbles; the note to self stands on the second
    // line and its end comes under it a second later.
    expectTimeline({
        {25.0, "narration", "1 Lost already?"},
        {28.0, "bubble", "mirrored at * We're not lost.|We're exploring."},
        {28.0, "sound", "speechBeep"},
        {31.0, "bubble", "mirrored at * One sign says left,|one sign says right,|and that one just|says \"Nope\"."},
        {31.0, "sound", "speechBeep"},
        {37.0, "narration", "1 Try following the arrows."},
        {41.0, "narration", "1 No, the OTHER arrows."},
        {45.0, "narration", "1 Up! Just go up!"},
        {52.0, "narration", "2 Note to self:"},
        {53.0, "narration", "1 buy the crew a map."},
        {58.0, "wipe", "1.0"},
        {58.0, "music", "fade out"},
    });
}

TEST_F(LostTest, ShipWandersOffTheLeftJumpsToTheLowerRightStopsAndLeavesAtTheTop)
{
    ContextCutsceneLost scene;
    CutscenePropSpaceship360& ship = *scene.pShip;
    playUntil(scene, scene.time, 1.99);
    EXPECT_FLOAT_EQ(ship.position.x, -520.0f);
    EXPECT_FLOAT_EQ(ship.position.y, -120.0f);

    playUntil(scene, scene.time, 7.5);
    EXPECT_GT(ship.position.x, 400.0f);  // a quarter of the way: beyond the right edge
    playUntil(scene, scene.time, 16.5);
    EXPECT_GT(ship.position.x, -400.0f);  // just inside the left edge
    EXPECT_LT(ship.position.x, -200.0f);
    EXPECT_FLOAT_EQ(ship.thrust.value, 0.25f);

    playUntil(scene, scene.time, 21.99);
    EXPECT_LT(ship.position.x, -400.0f);  // out on the left again
    EXPECT_NEAR(scene.pathProgress.value, 0.65f, 1e-4f);
    // The jump's cue comes after the frame has placed the ship, which is
    // therefore low beyond the right edge a frame later, never between.
    while (scene.pathProgress.value < 0.8f && scene.time < 23.0) {
        EXPECT_LT(ship.position.x, -400.0f);
        engine.frame(&scene);
    }
    EXPECT_NEAR(scene.pathProgress.value, 0.85f, 1e-3f);
    engine.frame(&scene);
    EXPECT_GT(ship.position.x, 400.0f);
    EXPECT_LT(ship.position.y, -100.0f);

    playUntil(scene, scene.time, 25.5);
    const Vec3 held = ship.position;
    EXPECT_FLOAT_EQ(scene.pathProgress.value, 0.9f);
    EXPECT_GT(held.x, 200.0f);
    EXPECT_LT(held.x, 350.0f);
    EXPECT_GT(held.y, -150.0f);
    EXPECT_LT(held.y, -60.0f);
    playUntil(scene, scene.time, 47.9);
    EXPECT_EQ(ship.position.x, held.x);
    EXPECT_EQ(ship.position.y, held.y);

    playUntil(scene, scene.time, 51.5);
    EXPECT_FLOAT_EQ(ship.position.x, 0.0f);
    EXPECT_FLOAT_EQ(ship.position.y, 312.0f);
    EXPECT_FLOAT_EQ(ship.thrust.value, 1.0f);
}

TEST_F(LostTest, NarrationsFitTheLinesInEveryLanguageAndTheNoteIsOneLine)
{
    expectNarrationsFit({STR_CUTSCENELOST1, STR_CUTSCENELOST4, STR_CUTSCENELOST5, STR_CUTSCENELOST6,
                         STR_CUTSCENELOST8},
                        3);
    expectNarrationsFit({STR_CUTSCENELOST7}, 1);
}

}  // namespace
