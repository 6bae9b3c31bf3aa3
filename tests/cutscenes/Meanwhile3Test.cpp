// The star's building site, later: the sign bobs beside the star while the
// view eases right for 20 seconds; seven narrations; wipe at 43, end at 45.

#include "cutscenes/ContextCutsceneMeanwhile3.h"
#include "cutscenes/CutscenePropIntroPlimStar.h"

#include "CutsceneFixture.h"
#include "media/BlendCamera.h"
#include "world/StarfieldLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class Meanwhile3Test : public CutsceneFixture {};

TEST_F(Meanwhile3Test, SevenNarrationsThenTheWipeAtFortyThreeAndTheEndAtFortyFive)
{
    ContextCutsceneMeanwhile3 scene;
    EXPECT_EQ(scene.pMusic, nullptr);
    EXPECT_EQ(scene.pSpeaker, nullptr);
    // playToFinish returns the time at which the scene finished, expected at 45 within about a
    // hundredth.
    EXPECT_NEAR(playToFinish(scene, 60.0), 45.0, 0.011);
    // Two texts have two lines each: nine lines, the last line of each text lowest.
    expectTold("narration", {
                                {2.0, "1 Meanwhile, at the nest..."},
                                {6.0, "1 The scaffolding was coming down."},
                                {20.0, "1 The paint was nearly dry."},
                                {24.0, "1 The ribbon was ready to be cut."},
                                {28.0, "2 All it needed now"},
                                {28.0, "1 was a nice, warm sun."},
                                {33.0, "2 And the nicest, warmest sun around"},
                                {33.0, "1 belonged to Earth."},
                                {38.0, "1 Uh-oh."},
                            });
    // There are no bubbles at all, as the scene has no speaker.
    EXPECT_TRUE(eventsOf("bubble").empty());
    expectTold("wipe", {{43.0, "1.0"}});
    // Exactly one wipe is asked for.
    EXPECT_EQ(wipeTargets, std::vector<float>{1.0f});
}

TEST_F(Meanwhile3Test, ViewEasesOntoTheStarInTwentySecondsWhileTheSignBobs)
{
    ContextCutsceneMeanwhile3 scene;
    // Backdrop, star (second variant), then the mirrored sign.
    KivBase* first = scene.pProps->getFirstChild();
    ASSERT_NE(dynamic_cast<StarfieldLayer*>(first), nullptr);
    EXPECT_EQ(first->pNext, scene.pStar);
    EXPECT_EQ(scene.pStar->pNext, scene.pUnderConstruction);
    EXPECT_EQ(scene.pStar->position.x, 1600.0f);
    EXPECT_EQ(scene.pStar->variantLayer.pSkin, ResourceManager::active()->find(true, u"introPlimStar:4"));
    EXPECT_EQ(scene.pStar->middleOffset.target.x, -30.0f);
    EXPECT_EQ(scene.pStar->middleOffset.target.y, 55.0f);
    EXPECT_EQ(scene.pUnderConstruction->scale.x, -1.0f);

    // lowest starts at 0 and highest at -1000 because the bob stays wholly below 0, so the first
    // frame's y, between -148 and -140, replaces both.
    float lowest = 0.0f;
    float highest = -1000.0f;
    // The small margin stops the loop when summed frame times land a hair under 10, so it runs no
    // extra frame.
    while (scene.time < 10.0 - 1e-9) {
        engine.frame(&scene);
        EXPECT_NEAR(scene.pUnderConstruction->position.x, 1440.0f, 1e-3f);
        lowest = std::min(lowest, scene.pUnderConstruction->position.y);
        highest = std::max(highest, scene.pUnderConstruction->position.y);
    }
    // Ease out: three quarters of the way at half the time.
    EXPECT_NEAR(scene.blendCamera()->position.x, 1200.0f, 2.0f);
    playUntil(scene, scene.time, 20.0);
    EXPECT_FLOAT_EQ(scene.blendCamera()->position.x, 1600.0f);
    playUntil(scene, scene.time, 40.0);
    // The camera holds at 1600 from 20 to 40 seconds, so the view does not move again.
    EXPECT_FLOAT_EQ(scene.blendCamera()->position.x, 1600.0f);
    EXPECT_NEAR(lowest, -148.0f, 0.01f);
    EXPECT_NEAR(highest, -140.0f, 0.01f);
    // Beyond being near, these bounds require the bob never to pass -148 or -140 by more than
    // 0.001.
    EXPECT_GE(lowest, -148.0f - 1e-3f);
    EXPECT_LE(highest, -140.0f + 1e-3f);
}

TEST_F(Meanwhile3Test, NarrationsFitThreeLinesInEveryLanguageAndTheScreenInEnglish)
{
    // No line count is passed here, unlike the earlier scenes, so the fixture's default applies.
    expectNarrationsFit({
        STR_CUTSCENEMEANWHILE3X1, STR_CUTSCENEMEANWHILE3X2, STR_CUTSCENEMEANWHILE3X3,
        STR_CUTSCENEMEANWHILE3X4, STR_CUTSCENEMEANWHILE3X5, STR_CUTSCENEMEANWHILE3X6,
        STR_CUTSCENEMEANWHILE3X7
    });
}

}  // namespace
