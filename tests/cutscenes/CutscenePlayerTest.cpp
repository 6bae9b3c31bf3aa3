/*
 * Tests that a CutscenePlayer plays appended scenes one after another and that a held skip input
 * moves on by one scene per press. The scenes are driven a frame at a time through the fixture's
 * engine. TimedScene marks itself finished once its length is cued and counts activations in a
 * counter the caller owns, so the tests can see when each scene was opened. The frames helper sets
 * the skip state before every frame, so a run of frames with skipDown true models one held press,
 * and a later false frame models its release.
 */
#include "cutscenes/CutscenePlayer.h"

#include "CutsceneFixture.h"
#include "cutscenes/ContextCutscene.h"

#include <gtest/gtest.h>

namespace {

// Ends itself after a given time; counts its activations.
class TimedScene : public ContextCutscene {
public:
    // activations is held by reference, so the counter must outlive the scene; in the fixture it
    // is declared before player, so it is destroyed after the player.
    explicit TimedScene(double length, int& activations) : length(length), activations(activations) {}
    void onActivate(bool first) override
    {
        // Counted before delegating, so every activation adds one, first or not.
        ++activations;
        ContextCutscene::onActivate(first);
    }
    void tickContents(double time, double dt) override
    {
        // Setting bFinished only marks the end; the player closes the scene on a later frame, as
        // the first test checks.
        if (cueAt(length))
            bFinished = true;
        KivBase::tick(time, dt);
    }
    double length;
    int& activations;
};

class CutscenePlayerTest : public CutsceneFixture {
protected:
    void frames(int count, bool skipDown)
    {
        for (int i = 0; i < count; ++i) {
            // Set before each frame, so the player sees the same held state on every frame of the
            // run.
            player.setSkipDown(skipDown);
            engine.frame(&player);
        }
    }
    int activations = 0;
    CutscenePlayer player;
};

TEST_F(CutscenePlayerTest, PlaysTheScenesInTurnOpeningEachOutOfTheWipe)
{
    auto* first = new TimedScene(0.5, activations);
    auto* second = new TimedScene(0.5, activations);
    player.append(first);
    player.append(second);
    // One frame is enough to open the first scene.
    frames(1, false);
    EXPECT_EQ(player.playing(), first);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(second->time, 0.0);  // a waiting scene's clock stands still
    while (!first->bFinished)
        frames(1, false);
    EXPECT_EQ(player.playing(), first);  // closed in the next frame
    frames(1, false);
    EXPECT_EQ(player.playing(), second);
    EXPECT_EQ(activations, 2);
    EXPECT_EQ(wipeTargets, (std::vector<float>{0.0f, 0.0f}));
    // Enough frames for the second half-second scene to end and be closed as well.
    frames(60, false);
    EXPECT_TRUE(player.isFinished());
    EXPECT_EQ(player.playing(), nullptr);
}

TEST_F(CutscenePlayerTest, HeldSkipInputSkipsOneSceneAPressNotOneAFrame)
{
    // Each scene is 60 s long, so none ends by itself here: every change of scene comes from the
    // skip input.
    for (int i = 0; i < 3; ++i)
        player.append(new TimedScene(60.0, activations));
    frames(2, false);
    ContextCutscene* first = player.playing();
    frames(20, true);  // one long press
    ContextCutscene* second = player.playing();
    EXPECT_NE(second, first);
    EXPECT_NE(second, nullptr);
    // Twenty held frames advanced only once, so only the second scene has been opened since.
    EXPECT_EQ(activations, 2);
    frames(5, false);
    EXPECT_EQ(player.playing(), second);
    frames(1, true);  // a second press
    frames(1, false);
    EXPECT_NE(player.playing(), second);
    EXPECT_EQ(activations, 3);
    // Skipping the last scene leaves nothing to play, so the player finishes.
    frames(1, true);
    frames(1, false);
    EXPECT_TRUE(player.isFinished());
}

}  // namespace
