/*
 * Checks ContextCutsceneIntro6: empty starfield space at first, a black hole at 3 s, and the ship
 * thrown out at 6 s and eased to (800, 0). The ship then races right from 45 s and back across the
 * view, and the scene finishes at 56 s after the wipe and music fade. The first fixture runs
 * without sound and checks props, camera and the told timeline. A second fixture, built with
 * sound, checks that destroying the scene stops its hum voice.
 */
#include "cutscenes/ContextCutsceneIntro6.h"

#include "CutsceneFixture.h"
#include "core/ResourceManager.h"
#include "cutscenes/CutscenePropBlackHole.h"
#include "cutscenes/CutscenePropSpaceship360.h"
#include "support/Angles.h"
#include "world/StarfieldLayer.h"
#include "media/AudioMixer.h"
#include "media/BlendCamera.h"
#include "media/KivAudio.h"
#include "media/SoundStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class ContextCutsceneIntro6Test : public CutsceneFixture {
protected:
    // Looks for a black hole among the prop children rather than trusting pBlackHole, so it tells
    // whether the hole is still in the prop list.
    bool hasHole(const ContextCutscene& scene)
    {
        for (KivBase* c = scene.pProps->getFirstChild(); c; c = static_cast<KivBase*>(c->pNext))
            if (dynamic_cast<CutscenePropBlackHole*>(c))
                return true;
        return false;
    }
};

TEST_F(ContextCutsceneIntro6Test, ThrowsTheShipOutOfTheHoleSendsItTheWrongWayAndEndsAtFiftySix)
{
    // Music is started before the scene, as the chapter map would leave it; the scene's fade at 54
    // s must leave no current music.
    KivAudio& audio = *KivAudio::active();
    audio.setMusic(static_cast<SoundStream*>(ResourceManager::active()->find(true, u"musicTheme")));
    ContextCutsceneIntro6 scene;
    EXPECT_NEAR(playToFinish(scene, 70.0), 56.0, 0.015);
    expectTimeline({
        {3.0, "sound", "plasmaMiss"},
        {6.0, "cue", "to 800.0,0.0 easing 6 over 5.00 s"},
        {11.0, "sound", "plasmaMiss fade out"},
        {11.0, "narration", "2 Whoosh! The black hole"},
        {11.0, "narration", "1 spat them right out again."},
        {15.0, "narration", "1 Far, far away from home."},
        // 20 right of and 20 above the ship, at rest at (800, 0).
        {19.0, "bubble", "plain at 820,20 Is everyone okay?"},
        {19.0, "sound", "speechBeep"},
        {22.0, "narration", "1 More or less."},
        {25.0, "narration", "1 The frying pan did not make it."},
        {29.0, "narration", "2 Ahead lay a long road home,"},
        {29.0, "narration", "1 crawling with Zorbels and eggs."},
        {34.0, "narration", "2 Behind them, the star went back"},
        {34.0, "narration", "1 to building its nest in peace."},
        {39.0, "bubble", "plain at 820,20 Right. Which way is home?"},
        {39.0, "sound", "speechBeep"},
        {41.0, "bubble", "plain at 820,20 That way!"},
        {41.0, "sound", "speechBeep"},
        {43.0, "bubble", "plain at 820,20 Full speed ahead!"},
        {43.0, "sound", "speechBeep"},
        {47.0, "narration", "1 The OTHER way!"},
        {54.0, "wipe", "1.0"},
        {54.0, "music", "fade out"},
    });
    // Seven narrate calls; the two-line narrations at 11, 29 and 34 s count once each because
    // their lines share a frame.
    EXPECT_EQ(countCalls("narration"), 7);
    EXPECT_EQ(countCalls("bubble"), 4);
    EXPECT_EQ(audio.pCurrentMusic, nullptr);
}

TEST_F(ContextCutsceneIntro6Test, StartsAsEmptySpaceWithoutASpeaker)
{
    ContextCutsceneIntro6 scene;
    // The scene brings no music of its own.
    EXPECT_EQ(scene.pMusic, nullptr);
    ASSERT_NE(dynamic_cast<StarfieldLayer*>(scene.pProps->getFirstChild()), nullptr);
    // First and last child are the same, so the starfield is the only prop.
    EXPECT_EQ(scene.pProps->getFirstChild(), scene.pProps->getLastChild());
    EXPECT_EQ(scene.pSpeaker, nullptr);
    playUntil(scene, scene.time, 5.95);
    EXPECT_EQ(scene.pSpeaker, nullptr);
    EXPECT_EQ(scene.blendCamera()->position.x, 0.0f);
    // Before 6 s the hum channel already holds the plasmaMiss sound that started at 3 s.
    EXPECT_EQ(scene.humChannel.pSound, ResourceManager::active()->find(true, u"plasmaMiss"));
}

TEST_F(ContextCutsceneIntro6Test, HoleOpensThrowsTheShipOutAndClosesThenTheShipRacesRightAndBack)
{
    ContextCutsceneIntro6 scene;
    playUntil(scene, scene.time, 2.95);
    EXPECT_FALSE(hasHole(scene));
    // The hole appears between 2.95 and 3.05 s, with the plasmaMiss sound at 3 s.
    playUntil(scene, scene.time, 3.05);
    ASSERT_NE(scene.pBlackHole, nullptr);
    EXPECT_TRUE(hasHole(scene));
    EXPECT_EQ(scene.pBlackHole->centre.x, 0.0f);

    playUntil(scene, scene.time, 6.02);
    ASSERT_NE(scene.pShip, nullptr);
    EXPECT_EQ(scene.pSpeaker, scene.pShip);
    // The ship is the last prop added and becomes the speaker for the bubbles.
    EXPECT_EQ(scene.pProps->getLastChild(), scene.pShip);
    // It starts almost invisible and grows as it is thrown out.
    EXPECT_LT(scene.pShip->scale.x, 0.02f);
    EXPECT_EQ(scene.pShip->thrust.value, 0.25f);

    // One checkpoint: the clock to play to, and the expected x (within 10), scale (within 0.01)
    // and heading (by cosine, within 0.02).
    struct Step {
        double until;
        float x;
        float scale;
        float heading;
    };
    // Eased out to (800, 0) while growing and spinning ten turns; off to
    // 1600 from 45 s, turned round at 51 s and back across the view.
    const Step steps[] = {
        {8.5, 600.0f, 0.75f, 0.0f},     {11.05, 800.0f, 1.0f, 0.0f},  {44.95, 800.0f, 1.0f, 0.0f},
        {46.5, 1000.0f, 1.0f, 0.0f},    {47.5, 1355.6f, 1.0f, 0.0f},  {51.05, 1600.0f, 1.0f, kPi},
        {52.0, 1200.0f, 1.0f, kPi},     {52.9, 156.0f, 1.0f, kPi},
    };
    for (const Step& step : steps) {
        playUntil(scene, scene.time, step.until);
        EXPECT_NEAR(scene.pShip->position.x, step.x, 10.0f) << step.until;
        EXPECT_EQ(scene.pShip->position.y, 0.0f) << step.until;
        EXPECT_NEAR(scene.pShip->scale.x, step.scale, 0.01f) << step.until;
        // Cosine tells facing right (0) from facing left (pi) and ignores the ten spin turns.
        EXPECT_NEAR(std::cos(scene.pShip->heading), std::cos(step.heading), 0.02f) << step.until;
        // After 11 s the hole has closed and left the props.
        if (step.until > 11.0) {
            EXPECT_FALSE(hasHole(scene)) << step.until;
        }
    }
    // Thrust has risen from its starting 0.25 to full.
    EXPECT_NEAR(scene.pShip->thrust.value, 1.0f, 1e-6f);
    // The camera stays on the 6 s pan cue's target at x 800 while the ship races off and back.
    EXPECT_NEAR(scene.blendCamera()->position.x, 800.0f, 0.5f);
}

class ContextCutsceneIntro6SoundTest : public CutsceneFixture {
protected:
    // Passing true makes the engine play on a headless sound output, so voices can be queried.
    ContextCutsceneIntro6SoundTest() : CutsceneFixture(true) {}
};

TEST_F(ContextCutsceneIntro6SoundTest, HumIsSilencedWhenTheSceneGoesWhileItPlays)
{
    AudioMixer& mixer = *KivAudio::activeMixer();
    auto scene = std::make_unique<ContextCutsceneIntro6>();
    playUntil(*scene, scene->time, 5.0);
    // The hum's mixer voice is taken while the scene still lives, because the scene is destroyed
    // next.
    const uint32_t voice = scene->humChannel.channel;
    EXPECT_EQ(mixer.isActive(voice), AudioMixer::ACTIVE_PLAYING);
    // Destroying the scene while the hum plays must stop that voice in the mixer.
    scene.reset();
    EXPECT_EQ(mixer.isActive(voice), AudioMixer::ACTIVE_STOPPED);
}

}  // namespace
