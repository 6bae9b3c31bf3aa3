// The energy pull: it orbits its ship on every machine, its circle joins the
// player side, and the first enemy it touches ends it everywhere.
#include "weapons/EnergyPull.h"

#include "WeaponWorld.h"

#include "weapons/EnergyPullConstructCall.h"
#include "world/HitCircle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The server makes a pull for player 0 and puts it among the ship's specials.
EnergyPull* makePull(LockstepWorld& world, float radius, float speed, float offset)
{
    auto* pull = new EnergyPull;
    world.asServer([&] {
        world.server->registerObject(pull);
        pull->construct(world.player(0), radius, speed, offset);
        pull->rpcNetPostReplicate();
        pull->rpcNetOnInitialState();
        world.ship(0)->specials()->rpcAddChild(pull);
    });
    return pull;
}

}  // namespace

TEST(EnergyPullTest, OrbitsTheShipAndEndsAtTheFirstEnemyOnEveryMachine)
{
    WeaponWorld game;
    ASSERT_TRUE(game.allPlaying());
    LockstepWorld& world = *game.world;
    EnergyPull* pull = makePull(world, 80.0f, 1.0f, 0.0f);
    ASSERT_NE(pull->firstCircle(), nullptr);
    EXPECT_EQ(pull->firstCircle()->radius, EnergyPull::kCircleRadius);
    EXPECT_TRUE(pull->bHidden);
    world.frames(50);
    PlayerObject* ship = world.ship(0);
    float angle = pull->orbitAngle + pull->orbitOffset;
    EXPECT_NEAR(pull->orbitAngle, 0.5f, 0.02f);
    EXPECT_NEAR(pull->position.x, ship->position.x + 80.0f * std::cos(angle), 1e-3f);
    EXPECT_NEAR(pull->position.y, ship->position.y + 80.0f * std::sin(angle), 1e-3f);
    // Each machine orbits on its own clock between the server's angles: the
    // places agree once the pull has gone.
    // An enemy in the orbit's path, away from the ship itself.
    world.addTarget(ship->position.x - 80.0f, ship->position.y, 16.0f);
    // The pull is deleted once it is marked dead: only its UID is asked after.
    auto uid = uint32_t(pull->objectUID);
    ASSERT_TRUE(world.runUntil([&] { return !world.server->findObject(uid); }, 10.0));
    EXPECT_EQ(world.ship(0)->state, PlayerObject::STATE_PLAYING);
    EXPECT_EQ(world.settle(), "");
}

TEST(EnergyPullTest, APeersOrbitWithoutRadiusIsRefused)
{
    EnergyPullConstructCall call;
    WeaponWorld game;
    ASSERT_TRUE(game.allPlaying());
    EnergyPull* pull = makePull(*game.world, 80.0f, 1.0f, 0.0f);
    call.target = pull;
    call.radius = 80.0f;
    EXPECT_TRUE(call.acceptsReceived(*game.world->clients[0]));
    for (float bad : {0.0f, -5.0f, INFINITY, NAN}) {
        call.radius = bad;
        EXPECT_FALSE(call.acceptsReceived(*game.world->clients[0])) << bad;
    }
}
