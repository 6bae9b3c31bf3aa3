// The nest is ready: the sign bobs beside the star while the view eases left
// for ten seconds; eight narrations; wipe at 45, end at 47.

#include "cutscenes/ContextCutsceneMeanwhile4.h"
#include "cutscenes/CutscenePropIntroPlimStar.h"

#include "CutsceneFixture.h"
#include "media/BlendCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class Meanwhile4Test : public CutsceneFixture {};

TEST_F(Meanwhile4Test, EightNarrationsThenTheWipeAtFortyFiveAndTheEndAtFortySeven)
{
    ContextCutsceneMeanwhile4 scene;
    // Unlike the other meanwhile scenes, this one holds the Plim music from the start.
    EXPECT_EQ(scene.pMusic, ResourceManager::active()->find(true, u"musicPlim"));
    EXPECT_EQ(scene.pSpeaker, nullptr);
    EXPECT_NEAR(playToFinish(scene, 60.0), 47.0, 0.011);
    // The first narration waits until the view arrives at 10 seconds; the rest follow every four
    // or five seconds.
    expectTold("narration", {
                                {10.0, "1 Meanwhile..."},
                                {14.0, "1 The nest was finished."},
                                {18.0, "2 Right next to the Sun,"},
                                {18.0, "1 the best spot in the neighbourhood."},
                                {23.0, "1 The grand opening was today."},
                                {27.0, "1 Everyone was invited."},
                                {31.0, "1 Attendance was not optional."},
                                {35.0, "1 Only one ship stood in the way."},
                                {40.0, "1 And it was running late."},
                            });
    expectTold("wipe", {{45.0, "1.0"}});
}

TEST_F(Meanwhile4Test, NothingIsSaidWhileTheViewEasesLeftOntoTheStar)
{
    ContextCutsceneMeanwhile4 scene;
    // Here the star sits on the left at x -800 and the sign further left at -960, unmirrored with
    // a scale of 1.
    EXPECT_EQ(scene.pStar->position.x, -800.0f);
    EXPECT_EQ(scene.pStar->variantLayer.pSkin, ResourceManager::active()->find(true, u"introPlimStar:5"));
    EXPECT_EQ(scene.pGrandOpening->scale.x, 1.0f);
    float lowest = 0.0f;
    float highest = -1000.0f;
    // Stopping just under 9.99 keeps every checked frame before the first narration at 10 seconds.
    while (scene.time < 9.99 - 1e-9) {
        engine.frame(&scene);
        EXPECT_NEAR(scene.pGrandOpening->position.x, -960.0f, 1e-3f);
        lowest = std::min(lowest, scene.pGrandOpening->position.y);
        highest = std::max(highest, scene.pGrandOpening->position.y);
    }
    // Nothing is narrated during the ten-second ease.
    EXPECT_TRUE(eventsOf("narration").empty());
    EXPECT_NEAR(lowest, -148.0f, 0.01f);
    EXPECT_NEAR(highest, -140.0f, 0.01f);
    // Just before ten seconds, the eased-out camera is already within one pixel of -800.
    EXPECT_LT(scene.blendCamera()->position.x, -799.0f);
    playUntil(scene, scene.time, 10.0);
    EXPECT_FLOAT_EQ(scene.blendCamera()->position.x, -800.0f);
    playUntil(scene, scene.time, 44.0);
    // From ten seconds to 44 the view stays on the star.
    EXPECT_FLOAT_EQ(scene.blendCamera()->position.x, -800.0f);
}

TEST_F(Meanwhile4Test, NarrationsFitThreeLinesInEveryLanguageAndTheScreenInEnglish)
{
    expectNarrationsFit({
        STR_CUTSCENEMEANWHILE4X1, STR_CUTSCENEMEANWHILE4X2, STR_CUTSCENEMEANWHILE4X3,
        STR_CUTSCENEMEANWHILE4X4, STR_CUTSCENEMEANWHILE4X5, STR_CUTSCENEMEANWHILE4X6,
        STR_CUTSCENEMEANWHILE4X7, STR_CUTSCENEMEANWHILE4X8
    });
}

}  // namespace
