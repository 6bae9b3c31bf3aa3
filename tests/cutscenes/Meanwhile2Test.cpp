/*
 * Plays the second meanwhile cutscene: the view eases to the star at x 1600 over 20 seconds while
 * the construction sign bobs beside it, and six narrations follow before the wipe at 39 and the
 * end at 41. The tests check the timeline, the star's eye, the sign's bob and the camera's easing.
 */
#include "cutscenes/ContextCutsceneMeanwhile2.h"
#include "cutscenes/CutscenePropIntroPlimStar.h"

#include "CutsceneFixture.h"
#include "media/BlendCamera.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class Meanwhile2Test : public CutsceneFixture {};

TEST_F(Meanwhile2Test, NarratorTellsHowTheWorkGoesAndTheSceneEndsAtFortyOne)
{
    startMusic(u"musicPlim");
    ContextCutsceneMeanwhile2 scene;
    // Neither music nor a speaker belongs to this scene.
    EXPECT_EQ(scene.pMusic, nullptr);
    EXPECT_EQ(scene.pSpeaker, nullptr);
    playToFinish(scene, 50.0);
    EXPECT_TRUE(scene.bFinished);
    EXPECT_NEAR(scene.time, 41.0, 0.0101);
    // Six narrations, two of two lines.
    expectTimeline({
        {0.0, "cue", "to 1600.0,0.0 easing 3 over 20.00 s"},
        {2.0, "narration", "1 Meanwhile, back at the nest..."},
        {6.0, "narration", "1 Work was slower than planned."},
        {20.0, "narration", "2 The Zorbels kept stopping"},
        {20.0, "narration", "1 to lay eggs on the scaffolding."},
        {25.0, "narration", "2 And one of the cement mixers"},
        {25.0, "narration", "1 had hatched."},
        {30.0, "narration", "1 The star was not amused."},
        {34.0, "narration", "1 Not amused at all."},
        {39.0, "wipe", "1.0"},
        {39.0, "music", "fade out"},
    });
}

TEST_F(Meanwhile2Test, ViewEasesToTheStarWhileTheSiteBobsBesideIt)
{
    ContextCutsceneMeanwhile2 scene;
    ContextCutsceneMeanwhile2& s = scene;
    EXPECT_EQ(s.pStar->position.x, 1600.0f);
    EXPECT_EQ(s.pStar->position.y, 0.0f);
    // The star's eye starts gliding at once.
    EXPECT_EQ(s.pStar->middleOffset.target.x, -30.0f);
    EXPECT_EQ(s.pStar->middleOffset.target.y, 55.0f);
    EXPECT_EQ(s.pUnderConstruction->scale.x, -1.0f);
    float lowest = 1e9f, highest = -1e9f;
    while (s.time < 10.0) {
        engine.frame(&scene);
        // The sign stays at x 1440 while its y swings between -148 and -140, four pixels either
        // side of -144.
        EXPECT_EQ(s.pUnderConstruction->position.x, 1440.0f);
        lowest = std::min(lowest, s.pUnderConstruction->position.y);
        highest = std::max(highest, s.pUnderConstruction->position.y);
    }
    EXPECT_NEAR(lowest, -148.0f, 0.01f);
    EXPECT_NEAR(highest, -140.0f, 0.01f);
    // Eased out: three quarters of the way at half the time.
    EXPECT_NEAR(s.blendCamera()->position.x, 1200.0f, 5.0f);
    // Progress past 1 means the eye's glide has finished within the first ten seconds.
    EXPECT_GT(s.pStar->middleOffset.progress, 1.0f);
    playUntil(scene, scene.time, 20.5);
    EXPECT_NEAR(s.blendCamera()->position.x, 1600.0f, 0.01f);
    EXPECT_NEAR(s.blendCamera()->target.x, 1600.0f, 0.01f);
}

TEST_F(Meanwhile2Test, NarrationsFitTheLinesInEveryLanguage)
{
    expectNarrationsFit({STR_CUTSCENEMEANWHILE2X1, STR_CUTSCENEMEANWHILE2X2, STR_CUTSCENEMEANWHILE2X3,
                         STR_CUTSCENEMEANWHILE2X4, STR_CUTSCENEMEANWHILE2X5, STR_CUTSCENEMEANWHILE2X6},
                        3);
}

}  // namespace
