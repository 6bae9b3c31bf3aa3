/*
 * Tests for the first intro cutscene: the full event log and end time, the timing and position of
 * its single "You are here" bubble, and the order in which events are logged when one long frame
 * crosses two cues. The scene has only the galaxy picture as a prop and no speaker, so the bubble
 * is placed at fixed coordinates and found as the prop layer's last child.
 */
#include "cutscenes/ContextCutsceneIntro1.h"

#include "CutsceneFixture.h"
#include "core/ResourceManager.h"
#include "media/BlendCamera.h"
#include "media/SoundStream.h"
#include "world/SpeechBubble.h"

#include <gtest/gtest.h>

namespace {

class ContextCutsceneIntro1Test : public CutsceneFixture {
protected:
    SpeechBubble* bubble(ContextCutsceneIntro1& scene)
    {
        // The result is null whenever the last prop is not a SpeechBubble, which is how the tests
        // detect whether the bubble is showing.
        return dynamic_cast<SpeechBubble*>(scene.pProps->getLastChild());
    }
};

TEST_F(ContextCutsceneIntro1Test, NarratesTwicePointsHomeAndEndsAtEighteenAndAHalf)
{
    ContextCutsceneIntro1 scene;
    EXPECT_EQ(scene.pMusic, ResourceManager::active()->find(true, u"musicTheme"));
    EXPECT_EQ(scene.pSpeaker, nullptr);
    // Activating the scene is what logs the music start at 0.0. With no speaker, the bubble is
    // placed at fixed coordinates.
    scene.onActivate(true);
    EXPECT_NEAR(playToFinish(scene, 30.0), 18.5, 0.015);
    expectTimeline({
        {0.0, "music", "musicTheme"},
        {5.5, "narration", "1 The galaxy."},
        {10.5, "narration", "1 At its edge, a small blue planet."},
        // 15 to the left of the route's end at (-302.5, -156.8).
        {11.5, "bubble", "plain at -318,-157 You are here"},
        {11.5, "sound", "pop"},
        {16.5, "wipe", "1.0"},
    });
    // The counts catch repeated events that the timeline match alone might let through.
    EXPECT_EQ(countCalls("narration"), 2);
    EXPECT_EQ(countCalls("bubble"), 1);
    EXPECT_EQ(wipeTargets, std::vector<float>{1.0f});
}

TEST_F(ContextCutsceneIntro1Test, BubbleOfTheSecondKindStaysSixSecondsBesideTheRoutesEnd)
{
    ContextCutsceneIntro1 scene;
    // The galaxy picture is the only prop, and the camera stays put.
    EXPECT_EQ(scene.pProps->getFirstChild(), scene.pProps->getLastChild());
    // The bubble is absent at 11.45 s and present at 11.55 s, so it appears at the 11.5 s cue.
    playUntil(scene, scene.time, 11.45);
    EXPECT_EQ(bubble(scene), nullptr);
    playUntil(scene, scene.time, 11.55);
    SpeechBubble* shown = bubble(scene);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->tailSide, 1);
    // -317.5 is the route end's -302.5 minus 15. The timeline prints it rounded, as -318.
    EXPECT_NEAR(shown->position.x, -317.5f, 0.01f);
    EXPECT_NEAR(shown->position.y, -156.8f, 0.01f);
    EXPECT_EQ(shown->scale.x, 1.0f);
    // Gone at 17.5 s, after the wipe has covered the screen.
    playUntil(scene, scene.time, 17.45);
    EXPECT_EQ(bubble(scene), shown);
    playUntil(scene, scene.time, 17.6);
    EXPECT_EQ(bubble(scene), nullptr);
    EXPECT_EQ(scene.blendCamera()->position.x, 0.0f);
    EXPECT_EQ(scene.blendCamera()->position.y, 0.0f);
}

TEST_F(ContextCutsceneIntro1Test, OneLongStepOverBothCuesNarratesBeforeTheBubble)
{
    ContextCutsceneIntro1 scene;
    playUntil(scene, scene.time, 10.4);
    // A time scale of 120 makes the next frame carry the clock about 1.2 s, from 10.4 to 11.6,
    // past both the 10.5 s and 11.5 s cues.
    scene.timeScale = 120.0;
    engine.frame(&scene);
    ASSERT_NEAR(scene.time, 11.6, 0.015);
    // Both cues crossed in that frame are logged with the time after the step, 11.6, and still in
    // cue order: narration before bubble.
    expectTimeline({
        {5.5, "narration", "1 The galaxy."},
        {11.6, "narration", "1 At its edge, a small blue planet."},
        {11.6, "bubble", "plain at -318,-157 You are here"},
        {11.6, "sound", "pop"},
    });
}

}  // namespace
