/*
 * Tests pickups in a two-player world run in lockstep. Each test brings both players into play,
 * adds pickups, steers ships by pointer x, and then checks two things on every role: that the
 * pickup is gone and that the scores match. start must come first, because pickups are only added
 * once both ships are playing. settle() is expected to return an empty string after each phase.
 * goneEverywhere asks the server and every client, so a pickup still held by any one role counts
 * as present.
 */
#include "world/Collectible.h"

#include "support/LockstepWorld.h"

#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include <gtest/gtest.h>

namespace {

// Shared setup in which both ships are already playing before any pickup is placed.
class CollectibleTest : public ::testing::Test {
protected:
    // Two players steering to (x0, 0) and (x1, 0), both playing.
    void start(LockstepWorld& world, float x0, float x1, LineConditions = {})
    {
        // Set before the waits, so each ship heads for its x as soon as it plays.
        world.controls(0).pointerX = x0;
        world.controls(1).pointerX = x1;
        // ASSERT inside a void helper returns only from start; a failed wait does not stop the
        // calling test.
        ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 30.0));
        ASSERT_TRUE(world.runUntil([&] {
            return world.ship(0)->state == PlayerObject::STATE_PLAYING &&
                   world.ship(1)->state == PlayerObject::STATE_PLAYING;
        }, 10.0));
        // A few more frames before any test adds a pickup.
        world.frames(20);
    }

    // True only when no role, whether server or client, still finds the object by uid.
    bool goneEverywhere(LockstepWorld& world, int32_t uid)
    {
        for (NetRole* role : world.roles())
            if (role->findObject(uint32_t(uid)))
                return false;
        return true;
    }
};

}  // namespace

TEST_F(CollectibleTest, APickupReservedForOnePlayerPassesTheOther)
{
    LockstepWorld world(2);
    start(world, -100.0f, 100.0f);
    // The pickup lies under player 0, and only player 1 may collect it.
    StandInPickup* pickup = world.addPickup(-100.0f, 0.0f, 10.0f, 500);
    int32_t uid = pickup->objectUID;
    world.asServer([&] { pickup->setReservedCollector(world.player(1)); });
    world.frames(100);
    // After 100 frames with player 0 sitting on it, the server still holds the pickup.
    ASSERT_NE(world.server->findObject(uint32_t(uid)), nullptr);
    EXPECT_EQ(world.settle(), "");
    // Player 1 now steers onto the pickup at x -100, beside player 0.
    world.controls(1).pointerX = -100.0f;
    ASSERT_TRUE(world.runUntil([&] { return goneEverywhere(world, uid); }, 10.0));
    EXPECT_EQ(world.settle(), "");
    for (NetRole* role : world.roles()) {
        EXPECT_EQ(world.player(0, role)->score, 0);
        EXPECT_EQ(world.player(1, role)->score, 500);
    }
}

// Both ships start on the pickup, so both touch it in the same tick and only one score may change.
TEST_F(CollectibleTest, TwoShipsOnOnePickupInOneTickTheFirstTakesItOnce)
{
    LockstepWorld world(2);
    start(world, 0.0f, 0.0f);
    int32_t uid = world.addPickup(0.0f, 0.0f, 10.0f, 700)->objectUID;
    ASSERT_TRUE(world.runUntil([&] { return goneEverywhere(world, uid); }, 10.0));
    EXPECT_EQ(world.settle(), "");
    for (NetRole* role : world.roles()) {
        EXPECT_EQ(world.player(0, role)->score, 700);  // joined first: first in the list
        EXPECT_EQ(world.player(1, role)->score, 0);
    }
}

TEST_F(CollectibleTest, ShipsThatCannotTakeLeaveItAndAWorthlessOneStillGoes)
{
    LockstepWorld world(2);
    start(world, -100.0f, 100.0f);
    // Player 0's ship is untouchable; player 1's ship is dying (circle off).
    world.asServer([&] {
        world.ship(0)->rpcSetUntouchable(true);
        world.ship(1)->rpcSetState(PlayerObject::STATE_DYING, 0.0);
    });
    int32_t left = world.addPickup(-100.0f, 0.0f, 10.0f, 100)->objectUID;
    int32_t right = world.addPickup(100.0f, 0.0f, 10.0f, 100)->objectUID;
    // Fifty frames with each ship on its pickup; neither pickup may go.
    world.frames(50);
    EXPECT_NE(world.server->findObject(uint32_t(left)), nullptr);
    EXPECT_NE(world.server->findObject(uint32_t(right)), nullptr);
    EXPECT_EQ(world.settle(), "");

    // Lifting untouchable lets player 0 take the left pickup; player 1 stays dying.
    world.asServer([&] { world.ship(0)->rpcSetUntouchable(false); });
    ASSERT_TRUE(world.runUntil([&] { return goneEverywhere(world, left); }, 10.0));
    // A pickup worth 0 is still taken, and player 0's score stays at 100 on client 0.
    int32_t worthless = world.addPickup(-100.0f, 0.0f, 10.0f, 0)->objectUID;
    ASSERT_TRUE(world.runUntil([&] { return goneEverywhere(world, worthless); }, 10.0));
    EXPECT_EQ(world.settle(), "");
    EXPECT_EQ(world.player(0, world.clients[0].get())->score, 100);
}

TEST_F(CollectibleTest, PickupsAgreeOverALossyLine)
{
    LockstepWorld world(2, NetRole::GAME_LOCAL, kLossyLine);
    start(world, -50.0f, 50.0f);
    std::vector<int32_t> uids;
    // Even i goes at -50 for player 0 and odd i at 50 for player 1, each worth 10 × (i + 1): 10,
    // 30, 50 against 20, 40, 60.
    for (int i = 0; i < 6; ++i)
        uids.push_back(world.addPickup(i % 2 ? 50.0f : -50.0f, 0.0f, 8.0f, 10 * (i + 1))->objectUID);
    ASSERT_TRUE(world.runUntil([&] {
        for (int32_t uid : uids)
            if (!goneEverywhere(world, uid))
                return false;
        return true;
    }, 60.0));
    // Roles get more time to agree when packets can be lost.
    EXPECT_EQ(world.settle(60.0), "");
    EXPECT_EQ(world.player(0)->score, 10 + 30 + 50);
    EXPECT_EQ(world.player(1)->score, 20 + 40 + 60);
}
