// The spawn ring: its pulse and its last sweep, and the shield it gives a ship
// for three seconds on every machine.
#include "weapons/ShipRing.h"

#include "WeaponWorld.h"

#include "core/ChildIterator.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ShipRingTest, ThePulseAndTheLastSweep)
{
    // A full pulse after 2 pi / 8 s the ring is a band from 25 to 100 again.
    ShipRing::Shape full = ShipRing::shapeAt(2.0 * 3.14159265358979 / 8.0 * 2.0);
    EXPECT_NEAR(full.outer, 100.0f, 1e-3f);
    EXPECT_NEAR(full.inner, 25.0f, 1e-3f);
    EXPECT_EQ(full.alpha, 255u);
    // Half a pulse on, a disc of radius 50.
    ShipRing::Shape disc = ShipRing::shapeAt(3.0 * 3.14159265358979 / 8.0);
    EXPECT_NEAR(disc.outer, 50.0f, 1e-3f);
    EXPECT_NEAR(disc.inner, 0.0f, 1e-3f);
    // At three seconds: cos(24) = 0.42417901, s = 0.71208950.
    ShipRing::Shape start = ShipRing::shapeAt(3.0);
    EXPECT_NEAR(start.outer, 85.604475f, 1e-3f);
    EXPECT_NEAR(start.inner, 17.802238f, 1e-3f);
    // The sweep: from a point at pi/8 (s = 0) to a band of 400 to 850 at the end, fading.
    ShipRing::Shape sweepStart = ShipRing::shapeAt(0.39269908);
    EXPECT_NEAR(sweepStart.outer, 50.0f, 1e-2f);
    EXPECT_NEAR(sweepStart.inner, 0.0f, 1e-2f);
    EXPECT_EQ(sweepStart.alpha, 254u);
    ShipRing::Shape half = ShipRing::shapeAt(0.19634954);
    EXPECT_NEAR(half.outer, 450.0f, 1e-2f);
    EXPECT_NEAR(half.inner, 200.0f, 1e-2f);
    EXPECT_EQ(half.alpha, 127u);
    ShipRing::Shape end = ShipRing::shapeAt(0.0);
    EXPECT_NEAR(end.outer, 850.0f, 1e-3f);
    EXPECT_NEAR(end.inner, 400.0f, 1e-3f);
    EXPECT_EQ(end.alpha, 0u);
}

namespace {

ShipRing* ringOf(PlayerObject* ship)
{
    if (!ship || !ship->specials())
        return nullptr;
    for (ChildIterator walk(ship->specials()); !walk.done(); walk.next())
        if (auto* ring = dynamic_cast<ShipRing*>(walk.current()))
            return ring;
    return nullptr;
}

}  // namespace

TEST(ShipRingTest, AnEnteringShipIsShieldedForThreeSecondsOnEveryMachine)
{
    WeaponWorld game;
    LockstepWorld& world = *game.world;
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined() && ringOf(world.ship(0)); }, 20.0));
    ShipRing* ring = ringOf(world.ship(0));
    EXPECT_TRUE(world.ship(0)->isShielded());
    EXPECT_TRUE(ring->bHidden);
    EXPECT_EQ(ring->findOwner(), world.player(0));
    NetRole& client = *world.clients[0];
    ASSERT_TRUE(world.runUntil([&] { return ringOf(world.ship(0, &client)) != nullptr; }, 5.0));
    EXPECT_FALSE(ringOf(world.ship(0, &client))->bHidden);
    // Hit while shielded: the ship lives.
    world.asServer([&] { world.ship(0)->hit(nullptr, 5000, 1, 0.0f, 0.0f, 0.0f, nullptr); });
    EXPECT_NE(world.ship(0)->state, PlayerObject::STATE_DYING);
    double shielded = 0.0;
    while (world.ship(0)->isShielded() && shielded < 5.0) {
        world.frame();
        shielded += LockstepWorld::kFrame;
    }
    EXPECT_NEAR(shielded, 3.0, 0.05);
    EXPECT_EQ(world.settle(), "");
    EXPECT_EQ(ringOf(world.ship(0, &client)), nullptr);
}
