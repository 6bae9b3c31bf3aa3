/*
 * Tests for the third intro cutscene: the music change and the full event log, the starting layout
 * of its props, the ship's flight, the sign's bob, the star's eye movements and the boss's
 * approach. Each test builds its own scene and steps it with playUntil. The music helper looks up
 * streams by name so they can be compared with the audio's current music.
 */
#include "cutscenes/ContextCutsceneIntro3.h"

#include "CutsceneFixture.h"
#include "core/ResourceManager.h"
#include "cutscenes/CutscenePropIntroBoss.h"
#include "cutscenes/CutscenePropIntroPlimStar.h"
#include "cutscenes/CutscenePropSpaceship360.h"
#include "cutscenes/CutscenePropSun.h"
#include "support/Angles.h"
#include "world/StarfieldLayer.h"
#include "media/BlendCamera.h"
#include "media/KivAudio.h"
#include "media/SoundStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class ContextCutsceneIntro3Test : public CutsceneFixture {
protected:
    SoundStream* music(const char16_t* name)
    {
        // Looks the stream up by name in the active ResourceManager and casts the result to
        // SoundStream.
        return static_cast<SoundStream*>(ResourceManager::active()->find(true, name));
    }
};

TEST_F(ContextCutsceneIntro3Test, ScratchesTheThemeMeetsTheStarAndItsBodyguardAndEndsAtFortyFiveAndAQuarter)
{
    KivAudio& audio = *KivAudio::active();
    // The theme is playing when the scene begins. At 4 s the scene fades it out with a needle
    // scratch, leaving no current music, and at 10 s it starts musicPlim.
    audio.setMusic(music(u"musicTheme"));
    ContextCutsceneIntro3 scene;
    playUntil(scene, scene.time, 4.05);
    EXPECT_EQ(audio.pCurrentMusic, nullptr);
    playUntil(scene, scene.time, 10.05);
    EXPECT_EQ(audio.pCurrentMusic, music(u"musicPlim"));
    EXPECT_NEAR(playToFinish(scene, 60.0), 45.25, 0.015);
    expectTimeline({
        {3.0, "cue", "to -1600.0,0.0 easing 6 over 6.00 s"},
        {4.0, "music", "fade out"},
        {4.0, "sound", "needleScratch"},
        // 20 right of and 20 above the ship, stopped at (-1400, 70).
        {10.0, "bubble", "plain at -1380,90 Er... hello there?"},
        {10.0, "sound", "speechBeep"},
        {10.0, "music", "musicPlim"},
        {17.75, "narration", "1 A star."},
        {20.25, "narration", "1 A big-eyed star with a big plan."},
        {25.25, "narration", "2 It was building the biggest nest"},
        {25.25, "narration", "1 the galaxy had ever seen."},
        {30.25, "narration", "2 And it did not like"},
        {30.25, "narration", "1 nosy visitors."},
        {38.25, "narration", "1 Its feathered bodyguard agreed."},
        {43.25, "wipe", "1.0"},
    });
    EXPECT_EQ(countCalls("narration"), 5);
    EXPECT_EQ(countCalls("bubble"), 1);
}

TEST_F(ContextCutsceneIntro3Test, StarFarLeftMirroredTheShipUnderTheSunFacingLeft)
{
    ContextCutsceneIntro3 scene;
    EXPECT_EQ(scene.pMusic, nullptr);
    std::vector<KivBase*> all;
    for (KivBase* c = scene.pProps->getFirstChild(); c; c = static_cast<KivBase*>(c->pNext))
        all.push_back(c);
    // Five props in draw order. The Sun comes last, at double scale, so it is drawn over the ship.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_NE(dynamic_cast<StarfieldLayer*>(all[0]), nullptr);
    EXPECT_EQ(all[1], scene.pStar);
    EXPECT_EQ(all[2], scene.pUnderConstruction);
    EXPECT_EQ(all[3], scene.pShip);
    auto* sun = dynamic_cast<CutscenePropSun*>(all[4]);
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->scale.x, 2.0f);
    EXPECT_EQ(sun->scale.y, 2.0f);
    EXPECT_EQ(scene.pStar->position.x, -1800.0f);
    // A scale.x of -1 draws the star mirrored.
    EXPECT_EQ(scene.pStar->scale.x, -1.0f);
    EXPECT_EQ(scene.pUnderConstruction->pSkin, ResourceManager::active()->find(true, u"underConstruction:0"));
    EXPECT_EQ(scene.pSpeaker, scene.pShip);
    EXPECT_EQ(scene.pShip->heading, kPi);
    EXPECT_EQ(scene.pShip->position.x, 0.0f);
    EXPECT_EQ(scene.pBoss, nullptr);
    EXPECT_EQ(scene.blendCamera()->position.x, -400.0f);
}

TEST_F(ContextCutsceneIntro3Test, ShipFliesToTheStarWhileTheSignBobs)
{
    ContextCutsceneIntro3 scene;
    struct Step {
        double until;
        float shipX;
    };
    // Sine in and out from 0 to -1400 between 1 s and 5 s.
    const Step steps[] = {{0.95, 0.0f}, {3.0, -700.0f}, {5.05, -1400.0f}, {20.0, -1400.0f}};
    for (const Step& step : steps) {
        playUntil(scene, scene.time, step.until);
        EXPECT_NEAR(scene.pShip->position.x, step.shipX, 8.0f) << step.until;
        EXPECT_EQ(scene.pShip->position.y, step.until < 1.0 ? 0.0f : 70.0f) << step.until;
        EXPECT_EQ(scene.pUnderConstruction->position.x, -1640.0f);
    }
    // The camera has reached the star.
    EXPECT_NEAR(scene.blendCamera()->position.x, -1600.0f, 0.5f);
}

TEST_F(ContextCutsceneIntro3Test, SignBobsFourUnitsAboutItsRestOnceEveryTwoPiSeconds)
{
    ContextCutsceneIntro3 scene;
    // Its rest is 120 below the centre: at the top of its bob at the start and
    // at each whole turn, at the bottom half a turn later.
    const struct {
        double at;
        float y;
    } peaks[] = {{kPi, -124.0f}, {2.0 * kPi, -116.0f}, {3.0 * kPi, -124.0f}};
    for (const auto& peak : peaks) {
        playUntil(scene, scene.time, peak.at);
        // The 2e-3 margin covers the frame step around each multiple of pi.
        EXPECT_NEAR(scene.pUnderConstruction->position.y, peak.y, 2e-3f) << peak.at;
    }
}

TEST_F(ContextCutsceneIntro3Test, StarLooksAboutAsTheCuesSay)
{
    ContextCutsceneIntro3 scene;
    struct Look {
        double at;
        float x, y;
    };
    // Each look has arrived half a second after its cue.
    const Look looks[] = {{12.9, 46, 24},   {13.6, -30, 55},  {15.6, -46, -75}, {16.3, -30, 55},
                          {20.8, 55, 57},   {25.8, -30, 55},  {30.8, -46, -75}, {34.8, -30, 55}};
    for (const Look& look : looks) {
        playUntil(scene, scene.time, look.at);
        EXPECT_NEAR(scene.pStar->middleOffset.value.x, look.x, 0.01f) << look.at;
        EXPECT_NEAR(scene.pStar->middleOffset.value.y, look.y, 0.01f) << look.at;
    }
}

TEST_F(ContextCutsceneIntro3Test, BossComesFromBesideTheStarToTheShipGrowingAsItComes)
{
    ContextCutsceneIntro3 scene;
    // The boss appears between 34.2 s and 34.27 s as the last prop, so it is drawn over
    // everything, at size 0 and tilted -pi/8.
    playUntil(scene, scene.time, 34.2);
    EXPECT_EQ(scene.pBoss, nullptr);
    playUntil(scene, scene.time, 34.27);
    ASSERT_NE(scene.pBoss, nullptr);
    EXPECT_EQ(scene.pProps->getLastChild(), scene.pBoss);
    EXPECT_EQ(scene.pBoss->size, 0.0f);
    EXPECT_EQ(scene.pBoss->rotation.z, -kPi / 8.0f);
    // At 35.2 s it still has size 0 and anchor x 0, so its growth and travel start later.
    playUntil(scene, scene.time, 35.2);
    EXPECT_EQ(scene.pBoss->size, 0.0f);
    EXPECT_EQ(scene.pBoss->anchor.x, 0.0f);

    // Halfway in time: an eased-in 29 % of the way from (-1687, -16) to
    // (-1450, 70), at three quarters of its size.
    playUntil(scene, scene.time, 40.25);
    // The boss moves over 10 s, ending at 45.25 s, so halfway is 40.25 s. An eased-in fraction of
    // 1 - cos(pi/4) is 0.293 of the way, while the size is already 0.75.
    const float e = 1.0f - std::cos(kPi / 4.0f);
    EXPECT_NEAR(scene.pBoss->anchor.x, -1687.0f + 237.0f * e, 0.5f);
    EXPECT_NEAR(scene.pBoss->anchor.y, -16.0f + 86.0f * e, 0.5f);
    EXPECT_NEAR(scene.pBoss->size, 0.75f, 0.005f);
    // Nearly there: ten seconds eased in reach 99.2 % of the way at 45.2 s.
    playUntil(scene, scene.time, 45.2);
    // At 45.2 s, 99.5 % of the time has passed, and 1 - cos(0.995 * pi/2) gives 0.992 of the way.
    const float late = 1.0f - std::cos(kPi / 2.0f * 0.995f);
    EXPECT_NEAR(scene.pBoss->anchor.x, -1687.0f + 237.0f * late, 0.5f);
    EXPECT_NEAR(scene.pBoss->anchor.y, -16.0f + 86.0f * late, 0.5f);
    EXPECT_NEAR(scene.pBoss->size, 1.0f, 0.001f);
}

}  // namespace
