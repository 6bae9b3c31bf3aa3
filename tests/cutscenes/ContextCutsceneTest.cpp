/*
 * Checks the ContextCutscene base: the prop and text layers, and how narrate spreads '|'-split
 * text over three messenger lines or ends the program. It also covers how long letters stay, the
 * cueFires rule for firing each timed cue once, speech bubble placement, camera pans, music
 * switching on activation and the scene's runtime class. ScriptedScene drives a short timeline
 * from tickContents through cueAt, and the fixture records each told event as "time kind detail".
 */
#include "cutscenes/ContextCutscene.h"

#include "CutsceneFixture.h"
#include "core/ResourceManager.h"
#include "media/BlendCamera.h"
#include "media/CameraCue.h"
#include "media/Camera.h"
#include "media/KivAudio.h"
#include "media/SoundStream.h"
#include "world/MessengerLine.h"
#include "world/SpeechBubble.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A timeline of two close cues, a bubble and a pan, then the wipe and the end.
class ScriptedScene : public ContextCutscene {
public:
    // Each frame asks cueAt for each time, acts on the cues reached, then ticks the children
    // through KivBase::tick.
    void tickContents(double time, double dt) override
    {
        if (cueAt(0.5))
            narrate(0, u"first", 3.0);
        // Only 0.05 s after the first cue, so the two narrations must not share a frame; the clock
        // reaches it one step late.
        if (cueAt(0.55))
            narrate(0, u"second|third", 3.0);
        if (cueAt(1.0))
            panCamera(Vec3{100.0f, -50.0f, 123.0f}, 1, 2.0);
        if (cueAt(4.0))
            closingWipe();
        // Finishing one second after the wipe gives the wipe time to close.
        if (cueAt(5.0))
            bFinished = true;
        KivBase::tick(time, dt);
    }
};

class ContextCutsceneTest : public CutsceneFixture {
protected:
    // Messenger numbers run 1 to 3 while pMessengerLines is indexed from 0; a line's letters are
    // its children.
    int letters(ContextCutscene& scene, int messenger) { return scene.pMessengerLines[messenger - 1]->countChildren(); }
};

TEST_F(ContextCutsceneTest, BuildsPropLayerThenTextLayerWithThreeNarrationLinesFromTheBottomUp)
{
    ContextCutscene scene;
    // Props come first and the text layer is their next sibling.
    ASSERT_EQ(scene.getFirstChild(), scene.pProps);
    ASSERT_EQ(scene.pProps->pNext, scene.pTextLayer);
    ASSERT_EQ(scene.pTextLayer->countChildren(), 3);
    auto* large = static_cast<FontQuad*>(ResourceManager::active()->find(true, u"fontLarge"));
    const float spacing = float(large->fontHeight + 2);
    for (int i = 0; i < 3; ++i) {
        MessengerLine* line = scene.pMessengerLines[i];
        EXPECT_EQ(line->position.x, 0.0f);
        EXPECT_EQ(line->position.y, -210.0f + float(i) * spacing) << "line " << i + 1;
        EXPECT_TRUE(line->bLetterByLetter);
        EXPECT_FALSE(line->bRemoveWhenEmpty);
        EXPECT_EQ(line->font, large);
    }
    EXPECT_EQ(scene.pSpeaker, nullptr);
    EXPECT_EQ(scene.pMusic, nullptr);
}

// Which narration line gets which text: the last line of a text lands on the
// lowest line unless firstLine names the line of its first one.
TEST_F(ContextCutsceneTest, NarrateSplitsAtBarsOntoTheLinesFromTheTopDown)
{
    struct Case {
        int firstLine;
        const char16_t* text;
        std::vector<std::string> told;
        int letters[3];  // lines 1, 2, 3 afterwards (each started with "x")
    };
    const Case cases[] = {
        {0, u"one", {"narration 1 one"}, {3, 1, 1}},
        {0, u"ab|cd|efg", {"narration 3 ab", "narration 2 cd", "narration 1 efg"}, {3, 2, 2}},
        {0, u"line|", {"narration 2 line", "narration 1 "}, {0, 4, 1}},
        {0, u"", {"narration 1 "}, {0, 1, 1}},
        {2, u"ab|c", {"narration 2 ab", "narration 1 c"}, {1, 2, 1}},
        {3, u"four", {"narration 3 four"}, {1, 1, 4}},
    };
    for (const Case& c : cases) {
        ContextCutscene scene;
        // The one-letter prefill shows which lines narrate overwrote and which it left alone.
        for (MessengerLine* line : scene.pMessengerLines)
            line->showText(u"x", 10.0);
        events.clear();
        scene.narrate(c.firstLine, c.text, 3.0);
        std::vector<std::string> told;
        for (const std::string& event : events)
            told.push_back(event.substr(5));
        EXPECT_EQ(told, c.told) << wideToUtf8(c.text);
        for (int m = 1; m <= 3; ++m)
            EXPECT_EQ(letters(scene, m), c.letters[m - 1]) << wideToUtf8(c.text) << " line " << m;
    }
}

TEST_F(ContextCutsceneTest, MoreLinesThanTheNarrationHasEndsTheProgramBeforeAnyLineChanges)
{
    ContextCutscene scene;
    EXPECT_EXIT(scene.narrate(0, u"a|b|c|d", 1.0), testing::ExitedWithCode(255), "Unknown messenger\\.");
    EXPECT_EXIT(scene.narrate(2, u"a|b|c", 1.0), testing::ExitedWithCode(255), "Unknown messenger\\.");
    // Messenger 0 is unknown to narratorHelper as well, and the message names the function.
    EXPECT_EXIT(scene.narratorHelper(0, u"a", 1.0), testing::ExitedWithCode(255),
                "Function: ContextCutscene::narratorHelper");
}

TEST_F(ContextCutsceneTest, NarrationLineShowsItsLettersOneBySecondAndClearsAfterItsTime)
{
    ScriptedScene scene;
    playUntil(scene, scene.time, 0.5);
    EXPECT_EQ(letters(scene, 1), 5);  // "first" fired at 0.50
    playUntil(scene, scene.time, 0.6);
    EXPECT_EQ(letters(scene, 1), 5);  // "third"
    EXPECT_EQ(letters(scene, 2), 6);  // "second"
    // Each letter goes its time after it popped in; the last popped in 0.8 s
    // after the line started (letter 4 of 5), so all are gone by 3.55 + 0.8.
    playUntil(scene, scene.time, 4.5);
    EXPECT_EQ(letters(scene, 1), 0);
    EXPECT_EQ(letters(scene, 2), 0);
    EXPECT_EQ(scene.pTextLayer->countChildren(), 3);  // the lines themselves stay
}

TEST_F(ContextCutsceneTest, TimelineFiresEveryCueOnceInOrderAndEndsAfterTheWipe)
{
    ScriptedScene scene;
    // Played past the 5 s finish so that any late or repeated cue would show.
    playUntil(scene, scene.time, 6.0);
    const std::vector<std::string> expected = {
        "0.50 narration 1 first",
        "0.56 narration 2 second",  // 55 steps of 0.01 fall just short of 0.55
        "0.56 narration 1 third",
        "1.00 cue to 100.0,-50.0 easing 1 over 2.00 s",
        "4.01 wipe 1.0",  // the clock stood at 3.9999999999999996 one frame before
    };
    EXPECT_EQ(events, expected);
    // closingWipe asked the wipe for the target 1.0 just once.
    EXPECT_EQ(wipeTargets, std::vector<float>{1.0f});
    EXPECT_TRUE(scene.bFinished);
}

TEST_F(ContextCutsceneTest, CueFiresInTheOneFrameThatReachesItsTime)
{
    struct Case {
        double cue, before, now;
        bool fires;
    };
    // The cases pin the rule: a cue fires when the previous frame's clock was short of it and the
    // current clock has reached it, so each cue fires in exactly one frame.
    const Case cases[] = {
        {1.0, 0.99, 1.0, true},     // reached exactly
        {1.0, 0.995, 1.005, true},  // passed within the step
        {1.0, 1.0, 1.01, false},    // the frame before reached it
        {1.0, 0.98, 0.99, false},   // not yet
        {1.0, 0.8, 1.3, true},      // a long step spans it
        {1.1, 0.8, 1.3, true},      // ... and the next cue 0.1 later too
        {0.0, 0.0, 0.01, false},    // a cue at 0 never fires
        // Hundredths summed to just below 4, then a step whose difference
        // works back to exactly 4: the cue still fires, once.
        {4.0, 3.9999999999999996, 4.0099999999999998, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContextCutscene::cueFires(c.cue, c.before, c.now), c.fires) << c.cue << " " << c.before << " "
                                                                               << c.now;
}

TEST_F(ContextCutsceneTest, SpeechBubbleSitsTwentyAsideAndAboveTheSpeakerAndBeeps)
{
    ContextCutscene scene;
    // With no speaker the bubble is dropped and nothing is told or beeped.
    scene.speechBubble(false, u"no speaker", 1.0);
    EXPECT_EQ(scene.pProps->countChildren(), 0);
    EXPECT_TRUE(events.empty());

    Renderable speaker;
    speaker.position = Vec3{100.0f, 50.0f, 0.0f};
    scene.pSpeaker = &speaker;
    // A bubble sits 20 above the speaker and 20 to its right, or 20 to its left when mirrored:
    // (100, 50) gives (120, 70) and (80, 70).
    scene.speechBubble(false, u"hi", 1.0);
    scene.speechBubble(true, u"there", 0.0);
    ASSERT_EQ(scene.pProps->countChildren(), 2);
    auto* plain = static_cast<SpeechBubble*>(scene.pProps->getFirstChild());
    auto* mirrored = static_cast<SpeechBubble*>(plain->pNext);
    EXPECT_EQ(plain->position.x, 120.0f);
    EXPECT_EQ(plain->position.y, 70.0f);
    EXPECT_EQ(plain->scale.x, 1.0f);
    EXPECT_EQ(plain->tailSide, 0);
    // A given time of 1.0 is kept as the bubble's time left.
    EXPECT_DOUBLE_EQ(plain->timeLeft, 1.0);
    EXPECT_EQ(mirrored->position.x, 80.0f);
    EXPECT_EQ(mirrored->position.y, 70.0f);
    EXPECT_EQ(mirrored->scale.x, -1.0f);
    EXPECT_EQ(mirrored->scale.y, 1.0f);
    EXPECT_DOUBLE_EQ(mirrored->timeLeft, 2.5);  // five letters: the shortest show
    const std::vector<std::string> expected = {
        "0.00 bubble plain at 120,70 hi",
        "0.00 sound speechBeep",
        "0.00 bubble mirrored at 80,70 there",
        "0.00 sound speechBeep",
    };
    EXPECT_EQ(events, expected);
    // Removes the bubbles before the stack-held speaker goes out of scope.
    scene.pProps->destroyChildren();
}

TEST_F(ContextCutsceneTest, PanHandsTheBlendingCameraACueAtItsOwnDepth)
{
    ContextCutscene scene;
    // The z of 55 is ignored; the cue is placed at the blending camera's depth of -400.
    scene.panCamera(Vec3{200.0f, 100.0f, 55.0f}, 1, 2.0);
    BlendCamera* camera = scene.blendCamera();
    auto* cue = static_cast<CameraCue*>(camera->getFirstChild());
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(cue->position.x, 200.0f);
    EXPECT_EQ(cue->position.y, 100.0f);
    EXPECT_EQ(cue->position.z, -400.0f);
    EXPECT_EQ(cue->easingType, 1);
    EXPECT_EQ(cue->duration, 2.0);
    EXPECT_EQ(cue->delay, 0.0);

    // Linear over two seconds: halfway after one, at the point after two,
    // while the text layer's camera stays where it was.
    while (scene.time < 1.0 - 1e-9)
        engine.frame(&scene);
    // Easing type 1 moves linearly, so at 1 s of 2 the camera is halfway to (200, 100).
    EXPECT_NEAR(camera->position.x, 100.0f, 0.01f);
    EXPECT_NEAR(camera->position.y, 50.0f, 0.01f);
    EXPECT_EQ(camera->position.z, -400.0f);
    // The camera's target moves with its position.
    EXPECT_EQ(camera->target.x, camera->position.x);
    while (scene.time < 2.5)
        engine.frame(&scene);
    // Past the 2 s duration the camera rests on the cue's point.
    EXPECT_FLOAT_EQ(camera->position.x, 200.0f);
    EXPECT_FLOAT_EQ(camera->position.y, 100.0f);
    // The text layer has its own camera, which the pan leaves at the origin.
    EXPECT_EQ(scene.pTextLayer->pCamera->position.x, 0.0f);
    EXPECT_EQ(scene.pTextLayer->pCamera->position.y, 0.0f);
}

TEST_F(ContextCutsceneTest, ActivationSwitchesToTheScenesMusicOnlyWhenItIsNotPlaying)
{
    KivAudio& audio = *KivAudio::active();
    auto* theme = static_cast<SoundStream*>(ResourceManager::active()->find(true, u"musicTheme"));
    auto* plim = static_cast<SoundStream*>(ResourceManager::active()->find(true, u"musicPlim"));

    ContextCutscene silent;
    // A scene without music leaves nothing playing.
    silent.onActivate(true);
    EXPECT_EQ(audio.pCurrentMusic, nullptr);

    ContextCutscene first;
    first.pMusic = theme;
    first.onActivate(true);
    EXPECT_EQ(audio.pCurrentMusic, theme);

    ContextCutscene same;
    same.pMusic = theme;
    same.onActivate(true);
    silent.onActivate(true);
    // Activating with the track already playing, or with no music, changes nothing and tells no
    // second music event.
    EXPECT_EQ(audio.pCurrentMusic, theme);

    ContextCutscene other;
    other.pMusic = plim;
    other.onActivate(true);
    EXPECT_EQ(audio.pCurrentMusic, plim);
    // Only the two real switches were told.
    EXPECT_EQ(events, (std::vector<std::string>{"0.00 music musicTheme", "0.00 music musicPlim"}));

    // fadeOutMusic clears the current music at once.
    other.fadeOutMusic();
    EXPECT_EQ(audio.pCurrentMusic, nullptr);
}

TEST_F(ContextCutsceneTest, ScenesTravelAsTheirBlendingScreenNeverAsAClassOfTheirOwn)
{
    ContextCutscene scene;
    // A scene reports ContextBlender's runtime class as its own.
    EXPECT_EQ(scene.getRuntimeClass(), ContextBlender().getRuntimeClass());
}

}  // namespace
