/*
 * Tests for the fourth intro cutscene: the full log of bubbles, beam sounds, narrations and music,
 * the starting props, the thin and thick beams, the pan and the black hole, and a sound check that
 * destroys the scene partway through. The props helper walks the prop layer in draw order. The
 * beams helper keeps only taper beams not marked bDead, so a beam that has been stopped drops out
 * of the count. The sound test uses a fixture built with true and owns its scene through a
 * unique_ptr, so it chooses when the scene is destroyed.
 */
#include "cutscenes/ContextCutsceneIntro4.h"

#include "CutsceneFixture.h"
#include "core/ResourceManager.h"
#include "cutscenes/CutscenePropBlackHole.h"
#include "cutscenes/CutscenePropFryingPan.h"
#include "cutscenes/CutscenePropIntroPlimStar.h"
#include "cutscenes/CutscenePropSpaceship360.h"
#include "cutscenes/CutscenePropTaperBeamPlim.h"
#include "support/Angles.h"
#include "world/StarfieldLayer.h"
#include "media/AudioMixer.h"
#include "media/BlendCamera.h"
#include "media/KivAudio.h"
#include "media/SoundStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class ContextCutsceneIntro4Test : public CutsceneFixture {
protected:
    std::vector<KivBase*> props(const ContextCutscene& scene)
    {
        std::vector<KivBase*> all;
        for (KivBase* c = scene.pProps->getFirstChild(); c; c = static_cast<KivBase*>(c->pNext))
            all.push_back(c);
        return all;
    }
    // Lists the live beams in draw order; beams marked bDead are left out.
    std::vector<CutscenePropTaperBeamPlim*> beams(const ContextCutscene& scene)
    {
        std::vector<CutscenePropTaperBeamPlim*> all;
        for (KivBase* prop : props(scene))
            if (auto* beam = dynamic_cast<CutscenePropTaperBeamPlim*>(prop); beam && !beam->bDead)
                all.push_back(beam);
        return all;
    }
};

TEST_F(ContextCutsceneIntro4Test, BeamsThePanAndPullsTheShipIntoTheHoleAndEndsAtFortyThreePointThree)
{
    ContextCutsceneIntro4 scene;
    scene.onActivate(true);
    EXPECT_NEAR(playToFinish(scene, 60.0), 43.3, 0.015);
    // Bubbles sit 20 right of and 20 above the ship at (200, 70). A thin beam fires every second
    // from 15.3 s, pitched 0.5 to 0.9. The thick beam, pitched 1.25, fires at 23.3 s, and the hum
    // is stopped at 35.3 s. Music is absent after the fade.
    expectTimeline({
        {0.0, "music", "musicPlim"},
        // 20 right of and 20 above the ship at (200, 70).
        {3.0, "bubble", "plain at 220,90 Nice place!|What are you building?"},
        {3.0, "sound", "speechBeep"},
        {7.0, "bubble", "plain at 220,90 Can we have a look inside?"},
        {7.0, "sound", "speechBeep"},
        {11.0, "narration", "1 The star took that badly."},
        {14.0, "sound", "plimBeamCharge"},
        {15.3, "sound", "plimBeamSound pitch 0.50"},
        {15.3, "sound", "plimBeamSound"},
        {16.3, "sound", "plimBeamSound pitch 0.60"},
        {17.3, "sound", "plimBeamSound pitch 0.70"},
        {18.3, "sound", "plimBeamSound pitch 0.80"},
        {19.3, "sound", "plimBeamSound pitch 0.90"},
        {19.3, "narration", "1 Uh-oh."},
        {21.3, "sound", "loseClothing"},
        {23.3, "sound", "plimBeamSound pitch 1.25"},
        {24.3, "cue", "to 600.0,0.0 easing 6 over 5.00 s"},
        {25.3, "narration", "1 Good thing they had a frying pan."},
        {29.3, "narration", "1 Bad thing: the black hole behind."},
        {33.3, "narration", "1 The pan held. The brakes did not."},
        {35.3, "sound", "plimBeamSound stop"},
        {37.3, "narration", "1 And down the drain they went."},
        {41.3, "wipe", "1.0"},
        {41.3, "music", "fade out"},
    });
    EXPECT_EQ(countCalls("narration"), 6);
    EXPECT_EQ(countCalls("bubble"), 2);
    EXPECT_EQ(KivAudio::active()->pCurrentMusic, nullptr);
}

TEST_F(ContextCutsceneIntro4Test, ShipFacesTheStarWithThePanHiddenAndALowExhaust)
{
    ContextCutsceneIntro4 scene;
    EXPECT_EQ(scene.pMusic, ResourceManager::active()->find(true, u"musicPlim"));
    const std::vector<KivBase*> all = props(scene);
    // Five props in draw order: starfield, star, sign, pan, ship.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_NE(dynamic_cast<StarfieldLayer*>(all[0]), nullptr);
    EXPECT_EQ(all[1], scene.pStar);
    EXPECT_EQ(all[2], scene.pUnderConstruction);
    EXPECT_EQ(all[3], scene.pFryingPan);
    EXPECT_EQ(all[4], scene.pShip);
    EXPECT_EQ(scene.pSpeaker, scene.pShip);
    EXPECT_EQ(scene.pStar->position.x, -200.0f);
    EXPECT_EQ(scene.pStar->scale.x, -1.0f);
    // A scale.x of 0 keeps the pan invisible until it comes out.
    EXPECT_EQ(scene.pFryingPan->scale.x, 0.0f);
    EXPECT_EQ(scene.pFryingPan->rotation.z, kPi / 2.0f);
    EXPECT_EQ(scene.pShip->position.x, 200.0f);
    EXPECT_EQ(scene.pShip->position.y, 70.0f);
    EXPECT_EQ(scene.pShip->heading, kPi);
    // Thrust value and target are both 0.25, so the exhaust stays low from the first frame.
    EXPECT_EQ(scene.pShip->thrust.value, 0.25f);
    EXPECT_EQ(scene.pShip->thrust.target, 0.25f);
    EXPECT_EQ(scene.pBeam, nullptr);
    engine.frame(&scene);
    // After one frame the sign is at -40, 160 right of the star at -200, the same offset as in the
    // third intro.
    EXPECT_EQ(scene.pUnderConstruction->position.x, -40.0f);
    EXPECT_EQ(scene.blendCamera()->position.x, 0.0f);
}

TEST_F(ContextCutsceneIntro4Test, FiveThinBeamsMeetInTheFocusAndTheThickOneHitsThePan)
{
    ContextCutsceneIntro4 scene;
    // No beams yet at 15.25 s. By 19.35 s, after the fifth thin-beam sound, there are five.
    playUntil(scene, scene.time, 15.25);
    EXPECT_TRUE(beams(scene).empty());
    playUntil(scene, scene.time, 19.35);
    const std::vector<CutscenePropTaperBeamPlim*> thin = beams(scene);
    ASSERT_EQ(thin.size(), 5u);
    // From points of the star at (-200, 0) to (0, 70).
    const float starts[5][2] = {{-85, 115}, {-97, 44}, {-158, 166}, {-189, 50}, {-225, 130}};
    for (size_t i = 0; i < thin.size(); ++i) {
        EXPECT_EQ(thin[i]->width, 1.0f);
        EXPECT_EQ(thin[i]->startFlare->position.x, starts[i][0]) << i;
        EXPECT_EQ(thin[i]->startFlare->position.y, starts[i][1]) << i;
        EXPECT_EQ(thin[i]->endFlare->position.x, 0.0f) << i;
        EXPECT_EQ(thin[i]->endFlare->position.y, 70.0f) << i;
    }
    // The pan comes out in half a second, to 75 in front of the ship.
    playUntil(scene, scene.time, 21.55);
    EXPECT_NEAR(scene.pFryingPan->scale.x, 0.5f, 0.02f);
    // The pan comes out from 21.3 s over half a second. At 21.55 s its scale is halfway, but its
    // offset is already three quarters of 75 (200 - 56.25), so only the offset is eased.
    EXPECT_NEAR(scene.pFryingPan->position.x, 200.0f - 75.0f * 0.75f, 1.5f);
    playUntil(scene, scene.time, 23.35);
    ASSERT_NE(scene.pBeam, nullptr);
    EXPECT_EQ(scene.pBeam->width, 2.0f);
    EXPECT_EQ(scene.pBeam->endWidth, 32.0f);
    // The thick beam ends at 125, where the pan sits 75 in front of the ship.
    EXPECT_NEAR(scene.pBeam->endFlare->position.x, 125.0f, 0.5f);
    EXPECT_EQ(beams(scene).size(), 6u);
}

TEST_F(ContextCutsceneIntro4Test, BeamPushesTheShipIntoTheHoleWhereItSpinsAway)
{
    ContextCutsceneIntro4 scene;
    struct Step {
        double until;
        float shipX;
        float panX;
    };
    // Eased in from 200 to 400 while the pan closes from 75 to 15 in front,
    // then straight on to the hole at 800 with the pan 15 in front.
    const Step steps[] = {{26.8, 250.0f, 205.0f}, {29.29, 400.0f, 385.0f}, {31.8, 600.0f, 585.0f},
                          {34.29, 800.0f, 785.0f}};
    // The end flare follows the pan exactly, while the start flare stays at 0.
    for (const Step& step : steps) {
        playUntil(scene, scene.time, step.until);
        EXPECT_NEAR(scene.pShip->position.x, step.shipX, 2.0f) << step.until;
        EXPECT_NEAR(scene.pFryingPan->position.x, step.panX, 2.0f) << step.until;
        EXPECT_EQ(scene.pBeam->endFlare->position.x, scene.pFryingPan->position.x) << step.until;
        EXPECT_EQ(scene.pBeam->startFlare->position.x, 0.0f) << step.until;
    }
    // The hole lies under the ship, at (800, 70).
    CutscenePropBlackHole* hole = nullptr;
    for (KivBase* prop : props(scene))
        if (auto* found = dynamic_cast<CutscenePropBlackHole*>(prop))
            hole = found;
    ASSERT_NE(hole, nullptr);
    // The hole is the prop directly before the ship, so the ship is drawn over it.
    EXPECT_EQ(hole->pNext, scene.pShip);
    EXPECT_EQ(hole->centre.x, 800.0f);
    EXPECT_EQ(hole->centre.y, 70.0f);
    // The 24.3 s pan reaches 600 after its 5 s.
    EXPECT_NEAR(scene.blendCamera()->position.x, 600.0f, 0.5f);

    // By 35.35 s the thick beam is gone, leaving five, and the pan has left the prop layer.
    playUntil(scene, scene.time, 35.35);
    EXPECT_EQ(beams(scene).size(), 5u);
    for (KivBase* prop : props(scene))
        EXPECT_EQ(dynamic_cast<CutscenePropFryingPan*>(prop), nullptr);
    // Three and a half turns while it shrinks to nothing.
    playUntil(scene, scene.time, 38.8);
    // By 38.8 s the ship faces pi/2 at half scale. By 41 s its scale is tiny but still above zero.
    EXPECT_NEAR(scene.pShip->heading, kPi / 2.0f, 0.05f);
    EXPECT_NEAR(scene.pShip->scale.x, 0.5f, 0.005f);
    playUntil(scene, scene.time, 41.0);
    EXPECT_GT(scene.pShip->scale.x, 0.0f);
    EXPECT_LT(scene.pShip->scale.x, 0.005f);
}

class ContextCutsceneIntro4SoundTest : public CutsceneFixture {
protected:
    // Passes true to the fixture. The sound test that follows reads its voice state from
    // KivAudio's active mixer.
    ContextCutsceneIntro4SoundTest() : CutsceneFixture(true) {}
};

TEST_F(ContextCutsceneIntro4SoundTest, BeamHumIsSilencedWhenTheSceneGoesEarly)
{
    AudioMixer& mixer = *KivAudio::activeMixer();
    auto scene = std::make_unique<ContextCutsceneIntro4>();
    playUntil(*scene, scene->time, 16.0);
    // At 16 s the beam hum is playing on the scene's beamChannel voice.
    const uint32_t voice = scene->beamChannel.channel;
    EXPECT_EQ(mixer.isActive(voice), AudioMixer::ACTIVE_PLAYING);
    // Destroying the scene before it ends must stop that voice, not leave it playing.
    scene.reset();
    EXPECT_EQ(mixer.isActive(voice), AudioMixer::ACTIVE_STOPPED);
}

}  // namespace
