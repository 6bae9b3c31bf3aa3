/*
 * Tests for the billboard cutscene. One plays it to its end and compares the full event log
 * (bubbles, beeps, narrations, closing wipe and music fade) against a fixed timeline. The others
 * drive the scene with playUntil to check the ship's entry, hold and exit, the billboard's bob and
 * its draw order, and whether the narration strings fit. Each test builds a fresh scene, so none
 * depends on another's clock.
 */
#include "cutscenes/ContextCutsceneBillboard.h"
#include "cutscenes/CutscenePropSpaceship360.h"

#include "CutsceneFixture.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

class BillboardTest : public CutsceneFixture {};

TEST_F(BillboardTest, CrewReadsTheAdvertisementOnCueAndTheSceneEndsAtForty)
{
    // The theme is started before the scene exists. pMusic then stays null, so the scene brings no
    // music of its own, and the fade at 38 s acts on whatever is already playing.
    startMusic(u"musicTheme");
    ContextCutsceneBillboard scene;
    EXPECT_EQ(scene.pMusic, nullptr);
    playToFinish(scene, 50.0);
    EXPECT_TRUE(scene.bFinished);
    // The finish comes two seconds after the wipe and fade begin at 38 s. The tolerance allows
    // about one frame.
    EXPECT_NEAR(scene.time, 40.0, 0.0101);
    // Six bubbles and two narrations.
    expectTimeline({
        {8.0, "bubble", "mirrored at * Look, a billboard!"},
        {8.0, "sound", "speechBeep"},
        {12.0, "bubble", "mirrored at * What does it say?"},
        {12.0, "sound", "speechBeep"},
        {15.0, "narration", "1 It's an advertisement."},
        {19.0, "narration", "1 For something you don't need."},
        {22.0, "bubble", "mirrored at * We need it."},
        {22.0, "sound", "speechBeep"},
        {24.0, "bubble", "mirrored at * It has flashing lights|and it comes in purple!"},
        {24.0, "sound", "speechBeep"},
        {28.0, "bubble", "mirrored at * And if we order now,|we get a second one free!"},
        {28.0, "sound", "speechBeep"},
        {31.0, "bubble", "mirrored at * Quick, before it's gone!"},
        {31.0, "sound", "speechBeep"},
        {38.0, "wipe", "1.0"},
        {38.0, "music", "fade out"},
    });
}

TEST_F(BillboardTest, ShipComesInFromTheLeftHaltsOverHalfwayAndLeavesAtTheTop)
{
    ContextCutsceneBillboard scene;
    CutscenePropSpaceship360& ship = *scene.pShip;
    // Just before 2 s the ship is still at its starting point, left of and below the middle.
    playUntil(scene, scene.time, 1.99);
    EXPECT_FLOAT_EQ(ship.position.x, -520.0f);
    EXPECT_FLOAT_EQ(ship.position.y, -120.0f);
    playUntil(scene, scene.time, 7.5);
    // The position is recorded once the path has stopped at 55 % progress and the thrust has
    // settled to its idle 0.25.
    const Vec3 held = ship.position;
    EXPECT_FLOAT_EQ(scene.pathProgress.value, 0.55f);
    EXPECT_FLOAT_EQ(ship.thrust.value, 0.25f);
    // On the screen, and the mirrored bubbles stand inside it too.
    EXPECT_GT(held.x, -300.0f);
    EXPECT_LT(held.x, 380.0f);
    EXPECT_GT(held.y, -220.0f);
    EXPECT_LT(held.y, 200.0f);
    playUntil(scene, scene.time, 32.99);
    // Exact equality shows that the ship does not move at all through the dialogue; the last
    // bubble comes at 31 s.
    EXPECT_EQ(ship.position.x, held.x);
    EXPECT_EQ(ship.position.y, held.y);
    playUntil(scene, scene.time, 38.5);
    // By 38.5 s the ship has left through the top, at (-200, 480), at full thrust.
    EXPECT_FLOAT_EQ(ship.position.x, -200.0f);
    EXPECT_FLOAT_EQ(ship.position.y, 480.0f);
    EXPECT_FLOAT_EQ(ship.thrust.value, 1.0f);
}

TEST_F(BillboardTest, BillboardBobsAroundTheCentreOverTheShip)
{
    ContextCutsceneBillboard scene;
    // Drawn last: backdrop, ship, billboard.
    EXPECT_EQ(scene.pProps->getLastChild(), scene.pBillboard);
    // Four units about the centre: at the bottom half a turn of 2 pi seconds
    // in, at the top a whole turn in.
    playUntil(scene, scene.time, std::numbers::pi);
    // x stays exactly 0, so the bob is vertical only. The 2e-3 margin on y absorbs the frame step
    // around pi seconds.
    EXPECT_EQ(scene.pBillboard->position.x, 0.0f);
    EXPECT_NEAR(scene.pBillboard->position.y, -4.0f, 2e-3f);
    playUntil(scene, scene.time, 2.0 * std::numbers::pi);
    EXPECT_EQ(scene.pBillboard->position.x, 0.0f);
    EXPECT_NEAR(scene.pBillboard->position.y, 4.0f, 2e-3f);
}

TEST_F(BillboardTest, NarrationsFitTheLinesInEveryLanguage)
{
    // The 3 limits each narration to three lines, the same limit the comets scene uses.
    expectNarrationsFit({STR_CUTSCENEBILLBOARD3, STR_CUTSCENEBILLBOARD4}, 3);
}

}  // namespace
