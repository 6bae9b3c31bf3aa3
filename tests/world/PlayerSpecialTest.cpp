#include "world/PlayerSpecial.h"

#include "support/LockstepWorld.h"

#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include <gtest/gtest.h>

namespace {

int32_t launchesEverywhere(LockstepWorld& world)
{
    // Sums over the server and every client, so one launch seen on both adds 2.
    int32_t total = 0;
    for (NetRole* role : world.roles())
        total += static_cast<StandInLauncher*>(world.ship(0, role)->missileLauncher())->launches;
    return total;
}

// A hold of ten frames makes one press; the thirty frames after it let the launch and the missile
// count reach every role before the checks.
void pressMissile(LockstepWorld& world)
{
    world.controls(0).bMissileKey = true;
    world.frames(10);
    world.controls(0).bMissileKey = false;
    world.frames(30);
}

}  // namespace

TEST(PlayerSpecialTest, OnePressSpendsOneMissileOnALaunchEverywhere)
{
    LockstepWorld world(1);
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 20.0));
    PlayerObject* ship = world.ship(0);

    // Entering: nothing happens, even with missiles in stock.
    world.asServer([&] { world.player(0)->setMissiles(2); });
    ASSERT_TRUE(world.runUntil([&] { return ship->state == PlayerObject::STATE_ENTERING; }, 5.0));
    pressMissile(world);
    EXPECT_EQ(launchesEverywhere(world), 0);

    ASSERT_TRUE(world.runUntil([&] { return ship->state == PlayerObject::STATE_PLAYING; }, 5.0));
    pressMissile(world);
    EXPECT_EQ(world.settle(), "");
    EXPECT_EQ(launchesEverywhere(world), 2);  // server and client
    EXPECT_EQ(world.player(0, world.clients[0].get())->missiles, 1);

    // Without missiles a press launches nothing and the count stays 0.
    world.asServer([&] { world.player(0)->setMissiles(0); });
    pressMissile(world);
    EXPECT_EQ(launchesEverywhere(world), 2);
    EXPECT_EQ(world.player(0)->missiles, 0);
    EXPECT_EQ(world.settle(), "");
}

TEST(PlayerSpecialTest, EveryTapOfTheMissileButtonLaunchesOverALossyLine)
{
    // Over a line that loses datagrams the client's records arrive in
    // bunches, a tap's press and release often in one frame of the server.
    LockstepWorld world(1, NetRole::GAME_LOCAL, kLossyLine);
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 20.0));
    PlayerObject* ship = world.ship(0);
    ASSERT_TRUE(world.runUntil([&] { return ship->state == PlayerObject::STATE_PLAYING; }, 10.0));
    constexpr int32_t kTaps = 12;
    world.asServer([&] { world.player(0)->setMissiles(kTaps); });
    for (int32_t tap = 0; tap < kTaps; ++tap) {
        world.controls(0).bMissileKey = true;
        world.frame();
        world.controls(0).bMissileKey = false;
        // The 99 released frames after each one-frame press keep every tap a separate press.
        world.frames(99);
    }
    world.frames(300);
    EXPECT_EQ(world.settle(), "");
    // Only the server's launcher is counted here: twelve taps give twelve launches and leave no
    // missile.
    EXPECT_EQ(static_cast<StandInLauncher*>(ship->missileLauncher())->launches, kTaps);
    EXPECT_EQ(world.player(0)->missiles, 0);
}
