/*
 * Checks GameObject helpers: points scaled by the server's difficulty, stereo pan from a screen x,
 * and sound played only on clients. It also checks the hit walk, where untouchable targets are
 * skipped and the first target listed wins. A ship that moves far in one tick still hits a small
 * target it passed.
 */
#include "world/GameObject.h"

#include "support/LockstepWorld.h"

#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include <gtest/gtest.h>

TEST(GameObjectTest, PointsScaleWithTheDifficulty)
{
    LockstepWorld world(0);
    // Each difficulty step triples the base value of 25, giving 25, 75 and 225.
    const int32_t expected[] = {25, 75, 225};
    for (int32_t difficulty = 0; difficulty < 3; ++difficulty) {
        world.controller(*world.server)->difficulty = difficulty;
        GameObject object;
        object.pointValue = 25;
        // calcPoints runs in the server's role, so it reads the difficulty just set on the
        // server's controller.
        world.asServer([&] { EXPECT_EQ(object.calcPoints(), expected[difficulty]); });
    }
}

TEST(GameObjectTest, SoundsPanByTheirPlaceOnTheScreen)
{
    struct Case {
        float x;
        int32_t width;
        float pan;
    };
    // Pan is x over half the width, clamped to [-1, 1]: 200 on 800 gives 200 / 400 = 0.5, and 1000
    // clamps to 1. A width of zero or less gives 0.
    const Case cases[] = {{-400.0f, 800, -1.0f}, {0.0f, 800, 0.0f},  {400.0f, 800, 1.0f},
                          {1000.0f, 800, 1.0f},  {-900.0f, 800, -1.0f}, {200.0f, 800, 0.5f},
                          {200.0f, 0, 0.0f},     {200.0f, -5, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(soundPan(c.x, c.width), c.pan) << c.x << " on " << c.width;
}

TEST(GameObjectTest, TheServerAloneNeverPlaysASound)
{
    LockstepWorld world(1);
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 20.0));
    world.asServer([] {
        playSoundPanned(u"overheat", 0.0f, 0.0f, 0.0f);
        playSoundOnClient(u"overheat");
    });
    // Neither the panned call nor playSoundOnClient records a sound under the server's own host.
    EXPECT_TRUE(world.presentation.of(world.server->hostUID, u"sound").empty());
    world.asRole(*world.clients[0], [] { playSoundOnClient(u"speechBeep"); });
    EXPECT_EQ(world.presentation.of(world.hostOf(0), u"sound").back(), u"speechBeep");
}

namespace {

class GameObjectWalkTest : public ::testing::Test {
protected:
    // Waits for the ship to play and for its shield to drop, so contacts made afterwards count
    // against it.
    void play(LockstepWorld& world)
    {
        ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 20.0));
        ASSERT_TRUE(world.runUntil([&] {
            return world.ship(0)->state == PlayerObject::STATE_PLAYING && !world.ship(0)->isShielded();
        }, 10.0));
    }

    // Sums hits over every role's copy of the target, found by UID; a role with no such object, or
    // one of another type, adds nothing.
    int32_t hitsEverywhere(LockstepWorld& world, StandInTarget* target)
    {
        int32_t total = 0;
        for (NetRole* role : world.roles())
            if (auto* copy = dynamic_cast<StandInTarget*>(role->findObject(uint32_t(target->objectUID))))
                total += copy->hits;
        return total;
    }
};

}  // namespace

TEST_F(GameObjectWalkTest, UntouchableTargetsAreNeverReportedAndTheFirstInTheListWins)
{
    LockstepWorld world(1);
    play(world);
    StandInTarget* ghost = world.addTarget(0.0f, 0.0f, 10.0f);
    world.asServer([&] { ghost->rpcSetUntouchable(true); });
    world.frames(30);
    EXPECT_EQ(ghost->hits, 0);
    EXPECT_EQ(world.ship(0)->state, PlayerObject::STATE_PLAYING);

    // Two targets placed evenly on either side of the first; only the one added first is reported
    // as hit.
    StandInTarget* first = world.addTarget(5.0f, 0.0f, 10.0f);
    StandInTarget* second = world.addTarget(-5.0f, 0.0f, 10.0f);
    ASSERT_TRUE(world.runUntil([&] { return world.ship(0)->state == PlayerObject::STATE_DYING; }, 5.0));
    EXPECT_EQ(world.settle(), "");
    EXPECT_EQ(hitsEverywhere(world, first), 2);  // server and client, once each
    EXPECT_EQ(hitsEverywhere(world, second), 0);
    EXPECT_EQ(hitsEverywhere(world, ghost), 0);
}

TEST_F(GameObjectWalkTest, AShipThatJumpsPastASmallTargetStillHitsIt)
{
    LockstepWorld world(1);
    // Set before play, so the ship starts to the left of the small target.
    world.controls(0).pointerX = -150.0f;
    play(world);
    StandInTarget* small = world.addTarget(0.0f, 0.0f, 2.0f);
    world.frames(20);
    EXPECT_EQ(small->hits, 0);
    // The steering jumps 300 units between two network ticks.
    world.controls(0).pointerX = 150.0f;
    ASSERT_TRUE(world.runUntil([&] { return world.ship(0)->state == PlayerObject::STATE_DYING; }, 5.0));
    // The target counts one hit even though the ship jumped from one side of it to the other
    // instead of stopping on it.
    EXPECT_EQ(small->hits, 1);
    EXPECT_EQ(world.settle(), "");
}
