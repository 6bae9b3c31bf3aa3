// Home in sight: the ship's glide, the pan to the sun and Saturn, three
// narrations, and the end at 29 s.

#include "cutscenes/ContextCutsceneArrivingAtSol.h"
#include "cutscenes/CutscenePropSpaceship360.h"
#include "cutscenes/CutscenePropSun.h"

#include "CutsceneFixture.h"
#include "media/BlendCamera.h"
#include "media/SoundStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Adds nothing of its own, so every test here uses the helpers and frame clock of CutsceneFixture
// exactly as they are.
class ArrivingAtSolTest : public CutsceneFixture {};

// The scene picks the theme as its music and, with a 40 s ceiling, finishes at 29 s to within
// about one frame. A two-line narration shows up as two events at the same time, tagged 2 and then
// 1, as at 17 s. The scene shows no bubbles. The one cue, at 5 s, pans to x -600 over 8 s, so the
// camera arrives at 13 s.
TEST_F(ArrivingAtSolTest, ThreeNarrationsAfterThePanThenTheEndAtTwentyNine)
{
    ContextCutsceneArrivingAtSol scene;
    EXPECT_EQ(scene.pMusic, ResourceManager::active()->find(true, u"musicTheme"));
    EXPECT_NEAR(playToFinish(scene, 40.0), 29.0, 0.011);
    expectTold("narration", {
                                {13.0, "1 At last: the Solar System!"},
                                {17.0, "2 Saturn, the Sun..."},
                                {17.0, "1 and just beyond them, home!"},
                                {22.0, "1 But something sat beside the Sun..."},
                            });
    EXPECT_TRUE(eventsOf("bubble").empty());
    expectTold("cue", {{5.0, "to -600.0,0.0 easing 6 over 8.00 s"}});
    expectTold("wipe", {{27.0, "1.0"}});
}

TEST_F(ArrivingAtSolTest, ShipGlidesInUnseenAndTheCameraSettlesOnSaturn)
{
    ContextCutsceneArrivingAtSol scene;
    // Saturn is drawn over the narration: the scene's third child.
    EXPECT_EQ(scene.getFirstChild(), scene.pProps);
    EXPECT_EQ(scene.pProps->pNext, scene.pTextLayer);
    EXPECT_EQ(scene.pTextLayer->pNext, scene.pSaturn);
    // Saturn's x equals the cue's target, so the pan ends with Saturn centred.
    EXPECT_EQ(scene.pSaturn->position.x, -600.0f);
    EXPECT_EQ(scene.pSaturn->position.y, -36.0f);
    EXPECT_EQ(scene.pSun->position.x, -800.0f);
    EXPECT_EQ(scene.pSun->scale.x, 0.25f);
    // A heading of pi points the ship along -x, the way it glides.
    EXPECT_FLOAT_EQ(scene.pShip->heading, 3.14159265f);

    // Up to 0.99 s the ship sits parked at 1200. The next frame moves it to 480, where the glide
    // toward 200 starts.
    playUntil(scene, scene.time, 0.99);
    EXPECT_EQ(scene.pShip->position.x, 1200.0f);
    // Beyond the right edge both before and after the jump.
    engine.frame(&scene);
    EXPECT_NEAR(scene.pShip->position.x, 480.0f, 1e-3f);
    // Fastest halfway, at 3 s.
    playUntil(scene, scene.time, 3.0);
    // 340 is midway between 480 and 200.
    EXPECT_NEAR(scene.pShip->position.x, 340.0f, 0.01f);
    playUntil(scene, scene.time, 6.0);
    EXPECT_NEAR(scene.pShip->position.x, 200.0f, 0.01f);
    // Once the glide ends, the thrust target is 0.25.
    EXPECT_EQ(scene.pShip->thrust.target, 0.25f);
    playUntil(scene, scene.time, 13.0);
    // The pan is cue time plus duration, 5 + 8 = 13 s. The check at 20 s shows that nothing moves
    // the camera afterwards.
    EXPECT_NEAR(scene.blendCamera()->position.x, -600.0f, 1e-3f);
    playUntil(scene, scene.time, 20.0);
    EXPECT_NEAR(scene.blendCamera()->position.x, -600.0f, 1e-3f);
}

TEST_F(ArrivingAtSolTest, NarrationsFitThreeLinesInEveryLanguageAndTheScreenInEnglish)
{
    // Unlike the other scenes, no line count is passed here.
    expectNarrationsFit({
        STR_CUTSCENEARRIVINGATSOL1, STR_CUTSCENEARRIVINGATSOL2, STR_CUTSCENEARRIVINGATSOL3
    });
}

}  // namespace
