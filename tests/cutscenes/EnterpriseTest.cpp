/*
 * Tests the Enterprise cutscene from start to finish. The checks cover its timeline of camera cue,
 * sounds, speech bubbles, wipe and music fade, and the camera's climb from far below alongside the
 * small ship. They also check that bubbles stay where they were placed while the starship bobs,
 * and the bob's period and height. Each scene is driven with the fixture's playToFinish or
 * playUntil, which starts from the scene's own time.
 */
#include "cutscenes/ContextCutsceneEnterprise.h"
#include "cutscenes/CutscenePropSpaceship360.h"

#include "CutsceneFixture.h"
#include "media/BlendCamera.h"
#include "world/SpeechBubble.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

class EnterpriseTest : public CutsceneFixture {};

TEST_F(EnterpriseTest, StarshipCrewTalksFromThreeSpotsAndTheSceneEndsAt39001)
{
    startMusic(u"musicTheme");
    ContextCutsceneEnterprise scene;
    // Music is already playing, yet the new scene holds no music or speaker of its own.
    EXPECT_EQ(scene.pMusic, nullptr);
    EXPECT_EQ(scene.pSpeaker, nullptr);
    playToFinish(scene, 50.0);
    EXPECT_TRUE(scene.bFinished);
    EXPECT_GE(scene.time, 39.001);
    // The scene ends within about a hundredth of a second after 39.001.
    EXPECT_LT(scene.time, 39.0111);
    // Eight bubbles around the starship at (120, 0): the captain up on the
    // left (mirrored), an officer above, another on the right.
    expectTimeline({
        {0.0, "cue", "to 0.0,0.0 easing 3 over 10.00 s"},
        {1.001, "sound", "hyperspaceEngine"},
        {10.001, "bubble", "mirrored at 70,45 Did something just|fly past us?"},
        {10.001, "sound", "speechBeep"},
        {14.001, "bubble", "mirrored at 70,45 Report!|What was that?"},
        {14.001, "sound", "speechBeep"},
        {17.001, "bubble", "plain at 130,40 A very small ship, Captain."},
        {17.001, "sound", "speechBeep"},
        {20.001, "bubble", "mirrored at 70,45 Going how fast?"},
        {20.001, "sound", "speechBeep"},
        {23.001, "bubble", "plain at 200,-10 Faster than us, Captain.|Much faster."},
        {23.001, "sound", "speechBeep"},
        {26.001, "bubble", "mirrored at 70,45 Impossible!|Nobody is faster than us."},
        {26.001, "sound", "speechBeep"},
        {29.001, "bubble", "plain at 130,40 Their exhaust smelled of fries, Captain."},
        {29.001, "sound", "speechBeep"},
        {32.001, "bubble", "mirrored at 70,45 Follow that ship!|Right after lunch."},
        {32.001, "sound", "speechBeep"},
        {37.001, "wipe", "1.0"},
        {37.001, "music", "fade out"},
    });
}

TEST_F(EnterpriseTest, ViewSweepsUpFromFarBelowWhileTheShipClimbsOutOfTheTop)
{
    ContextCutsceneEnterprise scene;
    CutscenePropSpaceship360& ship = *scene.pShip;
    // The camera starts at -5760 and eases to 0 over 10 s, as in the timeline's first cue.
    EXPECT_EQ(scene.blendCamera()->position.y, -5760.0f);
    EXPECT_EQ(ship.thrust.target, 2.0f);
    // Thrust starts at 1 and eases to its target of 2, which it has reached by 0.3 s.
    EXPECT_EQ(ship.thrust.value, 1.0f);
    engine.frame(&scene);
    // A hundredth of a second in: at the start of the climb, far below.
    EXPECT_NEAR(ship.position.x, -360.0f, 10.0f);
    EXPECT_NEAR(ship.position.y, -3780.0f, 10.0f);
    playUntil(scene, scene.time, 0.3);
    EXPECT_EQ(ship.thrust.value, 2.0f);
    playUntil(scene, scene.time, 5.0);
    // Eased out: three quarters of the way up at half the time.
    EXPECT_NEAR(scene.blendCamera()->position.y, -1440.0f, 10.0f);
    playUntil(scene, scene.time, 10.5);
    EXPECT_NEAR(scene.blendCamera()->position.y, 0.0f, 0.01f);
    EXPECT_NEAR(ship.position.x, 0.0f, 2.0f);
    EXPECT_NEAR(ship.position.y, 480.0f, 2.0f);
    const Vec3 last = ship.position;
    playUntil(scene, scene.time, 20.0);
    // Once the climb is over, the small ship holds still.
    EXPECT_EQ(ship.position.x, last.x);
    EXPECT_EQ(ship.position.y, last.y);
}

TEST_F(EnterpriseTest, BubblesStayWhereTheyWerePutWhileTheStarshipBobs)
{
    ContextCutsceneEnterprise scene;
    playUntil(scene, scene.time, 10.05);
    auto* bubble = dynamic_cast<SpeechBubble*>(scene.pProps->getLastChild());
    ASSERT_NE(bubble, nullptr);
    // The negative x scale is the captain's mirrored bubble.
    EXPECT_EQ(bubble->scale.x, -1.0f);
    const Vec3 placed = bubble->position;
    playUntil(scene, scene.time, 11.6);
    EXPECT_EQ(bubble->position.x, placed.x);
    EXPECT_EQ(bubble->position.y, placed.y);
    // The starship's x stays at 120 while only y bobs.
    EXPECT_FLOAT_EQ(scene.pEnterprise->position.x, 120.0f);
}

TEST_F(EnterpriseTest, StarshipBobsFourUnitsAboutItsRestOnceEveryTwoPiSeconds)
{
    ContextCutsceneEnterprise scene;
    // At the top of its bob at each whole turn, at the bottom half a turn later.
    const struct {
        double at;
        float y;
    } peaks[] = {{std::numbers::pi, -4.0f}, {2.0 * std::numbers::pi, 4.0f}, {3.0 * std::numbers::pi, -4.0f}};
    for (const auto& peak : peaks) {
        playUntil(scene, scene.time, peak.at);
        EXPECT_FLOAT_EQ(scene.pEnterprise->position.x, 120.0f) << peak.at;
        EXPECT_NEAR(scene.pEnterprise->position.y, peak.y, 2e-3f) << peak.at;
    }
}

}  // namespace
