/*
 * Plays the first "meanwhile" cutscene at the star's building site: the view glides toward the
 * star, a saucer arrives and talks, backs away under five beams and is hit by a wide one, then
 * everything but the star is removed before the closing narration and the wipe. The tests check
 * the logged timeline, the saucer's eased movement and the beams' end points, and how many effects
 * the hit adds at each detail level. The detail level is set through a temporary game
 * configuration, which is cleared again once the scene is done.
 */
#include "cutscenes/ContextCutsceneMeanwhile1.h"
#include "cutscenes/CutscenePropFlyingSaucer.h"
#include "cutscenes/CutscenePropIntroPlimStar.h"
#include "cutscenes/CutscenePropTaperBeamPlim.h"

#include "CutsceneFixture.h"
#include "app/GameConfiguration.h"
#include "media/BlendCamera.h"
#include "world/EffectDetail.h"

#include <gtest/gtest.h>

namespace {

class Meanwhile1Test : public CutsceneFixture {
protected:
    // Counts direct children by following pNext from the first child; a parent with none gives 0.
    static int children(const KivBase& parent)
    {
        int count = 0;
        for (KivBase* child = parent.getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
            ++count;
        return count;
    }
    // How many effects the hit adds to the prop layer at a detail level.
    int effectsOfTheHit(int detail)
    {
        // A local configuration carries the detail level only for the length of this scene; it is
        // unset before the function returns and the local goes out of scope.
        GameConfiguration configuration;
        configuration.detailLevel = detail;
        setEffectConfiguration(&configuration);
        ContextCutsceneMeanwhile1 scene;
        // Up to the frame of the hit.
        playUntil(scene, scene.time, 47.2);
        int before = 0;
        const size_t told = timeline.size();
        // Steps one frame at a time, remembering the child count just before each frame, until a
        // new timeline entry appears or 48 seconds pass.
        while (timeline.size() == told && scene.time < 48.0) {
            before = children(*scene.pProps);
            engine.frame(&scene);
        }
        // The first entry logged after 47.2 must be the wide beam's hit; rfind at position 0 tests
        // whether the text starts with that phrase.
        EXPECT_EQ(timeline.at(told).detail.rfind("wide beam hits", 0), 0u);
        const int after = children(*scene.pProps);

        setEffectConfiguration(nullptr);
        // The difference counts only what that single frame added to the prop layer.
        return after - before;
    }
};

TEST_F(Meanwhile1Test, SaucerComplainsTheStarShootsItDownAndTheSceneEndsAt578)
{
    startMusic(u"musicPlim");
    ContextCutsceneMeanwhile1 scene;
    // The scene takes over none of the music already playing and has no speaker; the saucer's
    // bubbles appear at fixed coordinates instead.
    EXPECT_EQ(scene.pMusic, nullptr);
    EXPECT_EQ(scene.pSpeaker, nullptr);
    playToFinish(scene, 70.0);
    EXPECT_TRUE(scene.bFinished);
    // This scene ends at 57.8, two seconds after its wipe at 55.8.
    EXPECT_NEAR(scene.time, 57.8, 0.0101);
    // Three narrations, three saucer bubbles; five beams from around the star
    // at (1800, 0), each humming higher, then the wide one.
    expectTimeline({
        {0.0, "cue", "to 1600.0,0.0 easing 3 over 20.00 s"},
        {2.0, "narration", "1 Meanwhile, at the building site..."},
        {6.0, "narration", "1 The nest was coming along nicely."},
        {20.0, "prop", "saucer"},
        {20.0, "sound", "saucerEngine panned at x -400"},
        {25.0, "sound", "doorBell"},
        {27.0, "bubble", "mirrored at 1620,-80 Ding-dong! Hello, neighbour!"},
        {27.0, "sound", "speechBeep"},
        {34.0, "bubble", "mirrored at 1620,-80 Your building blocks|our view of the nebula.|Do you have a permit?"},
        {34.0, "sound", "speechBeep"},
        {41.0, "sound", "plimBeamCharge"},
        {42.3, "prop", "beam from 1685,115 hum at 0.50"},
        {42.3, "bubble", "mirrored at 1620,-80 Okay, okay!|We'll come back later!"},
        {42.3, "sound", "speechBeep"},
        {43.3, "prop", "beam from 1697,44 hum at 0.60"},
        {44.3, "prop", "beam from 1758,166 hum at 0.70"},
        {45.3, "prop", "beam from 1789,50 hum at 0.80"},
        {45.3, "sound", "saucerEngine at 1.50 times its frequency"},
        {46.3, "prop", "beam from 1825,130 hum at 0.90"},
        {47.3, "prop", "wide beam hits the saucer at 124*,-100 with smoke and sparks"},
        {47.3, "sound", "explosionPlayer"},
        {47.8, "prop", "saucer and beams gone"},
        {51.8, "narration", "1 Complaint noted."},
        {55.8, "wipe", "1.0"},
        {55.8, "music", "fade out"},
    });
}

TEST_F(Meanwhile1Test, SaucerGlidesInBacksAwayAndGoesWithAllTheBeams)
{
    ContextCutsceneMeanwhile1 scene;
    EXPECT_EQ(scene.pStar->position.x, 1800.0f);
    playUntil(scene, scene.time, 19.99);
    EXPECT_EQ(scene.pSaucer, nullptr);
    // Until 20 seconds the saucer group is empty.
    EXPECT_EQ(children(*scene.pSaucerGroup), 0);
    engine.frame(&scene);
    ASSERT_NE(scene.pSaucer, nullptr);
    // The first frame of the arrival puts it at its start.
    EXPECT_NEAR(scene.pSaucer->position.x, 1100.0f, 1.0f);
    EXPECT_EQ(scene.pSaucer->position.y, -100.0f);
    playUntil(scene, scene.time, 22.5);
    // The arrival runs 540 pixels from 1100 to 1640, so at 22.5 seconds the saucer is expected
    // near 1100 + 405 = 1505.
    EXPECT_NEAR(scene.pSaucer->position.x, 1100.0f + 540.0f * 0.75f, 2.0f);  // eased out
    playUntil(scene, scene.time, 30.0);
    EXPECT_NEAR(scene.pSaucer->position.x, 1640.0f, 0.01f);

    playUntil(scene, scene.time, 40.5);
    EXPECT_EQ(scene.pStar->middleTint.target, 1.0f);
    playUntil(scene, scene.time, 46.3);
    // Eased in: a quarter of the way back at half the time.
    EXPECT_NEAR(scene.pSaucer->position.x, 1640.0f - 400.0f * 0.25f, 3.0f);
    playUntil(scene, scene.time, 46.5);
    // The saucer plus one beam a second, from 42.3 to 46.3.
    EXPECT_EQ(children(*scene.pSaucerGroup), 6);  // the saucer and five beams
    for (KivBase* child = scene.pSaucerGroup->getFirstChild(); child; child = static_cast<KivBase*>(child->pNext)) {
        if (auto* beam = dynamic_cast<CutscenePropTaperBeamPlim*>(child)) {
            // They all end in front of the star.
            EXPECT_NEAR(beam->endFlare->position.x, 1600.0f, 1e-3f);
            EXPECT_NEAR(beam->endFlare->position.y, 70.0f, 1e-3f);
        }
    }
    playUntil(scene, scene.time, 47.5);
    EXPECT_EQ(children(*scene.pSaucerGroup), 7);
    auto* wide = dynamic_cast<CutscenePropTaperBeamPlim*>(scene.pSaucerGroup->getLastChild());
    ASSERT_NE(wide, nullptr);
    // The wide beam is twice as wide and ends at the saucer's place, (1240, -100).
    EXPECT_EQ(wide->width, 2.0f);
    EXPECT_NEAR(wide->endFlare->position.x, 1240.0f, 1e-3f);
    EXPECT_NEAR(wide->endFlare->position.y, -100.0f, 1e-3f);
    // Where the last frame of its retreat put it: within a frame's travel.
    EXPECT_NEAR(scene.pSaucer->position.x, 1240.0f, 4.5f);
    // The hit shakes the camera at strength 0.05 for 1.5 seconds.
    EXPECT_EQ(scene.blendCamera()->shakeStrength, 0.05);
    EXPECT_EQ(scene.blendCamera()->shakeDuration, 1.5);
    playUntil(scene, scene.time, 47.85);
    // Half a second after the hit, the saucer and every beam are gone.
    EXPECT_EQ(scene.pSaucer, nullptr);
    EXPECT_EQ(children(*scene.pSaucerGroup), 0);
    playUntil(scene, scene.time, 50.0);
    // The star's middle tint goes to 1 before the beams and back to 0 after them.
    EXPECT_EQ(scene.pStar->middleTint.target, 0.0f);
}

TEST_F(Meanwhile1Test, TheHitAddsSmokeAndSparksOnlyAtHighDetail)
{
    // At detail 1 the hit adds three children and at detail 0 just one; effectsOfTheHit shows how
    // they are counted.
    EXPECT_EQ(effectsOfTheHit(1), 3);  // smoke, sparks, explosion
    EXPECT_EQ(effectsOfTheHit(0), 1);  // the explosion alone
}

TEST_F(Meanwhile1Test, NarrationsFitTheLinesInEveryLanguage)
{
    // Only the three narration strings are checked; the saucer's bubbles are not.
    expectNarrationsFit({STR_CUTSCENEMEANWHILE1X1, STR_CUTSCENEMEANWHILE1X2, STR_CUTSCENEMEANWHILE1X6}, 3);
}

}  // namespace
