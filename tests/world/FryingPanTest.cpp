/*
 * Checks the frying pan that orbits a player's ship. It circles at the given radius and angular
 * speed with its angle kept wrapped. It is removed from every role after touching a target, and
 * the target takes no hit. Its animation phase maps to frames played forward and then back.
 * givePan needs ship 0 already playing, since it attaches the pan to that ship.
 */
#include "world/FryingPan.h"

#include "support/LockstepWorld.h"

#include "world/AngleWrap.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Registers, constructs, replicates and attaches the pan inside asServer, in that order, so each
// step runs in the server's role.
FryingPan* givePan(LockstepWorld& world, float radius, float speed)
{
    auto* pan = new FryingPan;
    world.asServer([&] {
        world.server->registerObject(pan);
        pan->construct(world.player(0), radius, speed, 0.0f);
        pan->rpcNetPostReplicate();
        pan->rpcNetOnInitialState();
        world.ship(0)->specials()->rpcAddChild(pan);
    });
    return pan;
}

}  // namespace

TEST(FryingPanTest, CirclesItsShipOnceASecond)
{
    LockstepWorld world(1);
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 20.0));
    ASSERT_TRUE(world.runUntil([&] { return world.ship(0)->state == PlayerObject::STATE_PLAYING; }, 5.0));
    FryingPan* pan = givePan(world, 50.0f, kTwoPi);
    world.frame();
    float start = pan->orbitAngle;
    // At 2π rad/s, 100 frames bring the angle back to its start only if they span one second, and
    // the angle must stay in [0, 2π) on every frame.
    for (int i = 0; i < 100; ++i) {
        world.frame();
        ASSERT_GE(pan->orbitAngle, 0.0f);
        ASSERT_LT(pan->orbitAngle, kTwoPi);
        Vec3 ship = world.ship(0)->position;
        EXPECT_NEAR(std::hypot(pan->position.x - ship.x, pan->position.y - ship.y), 50.0f, 0.01f);
    }
    EXPECT_NEAR(pan->orbitAngle, start, 1e-3f);
    EXPECT_EQ(world.settle(), "");
}

TEST(FryingPanTest, TheFirstEnemyItTouchesDestroysItUnharmed)
{
    LockstepWorld world(1);
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 20.0));
    ASSERT_TRUE(world.runUntil([&] { return world.ship(0)->state == PlayerObject::STATE_PLAYING; }, 5.0));
    StandInTarget* target = world.addTarget(0.0f, 80.0f, 10.0f);
    world.frames(10);
    int32_t uid = givePan(world, 80.0f, kTwoPi)->objectUID;
    // Finishes once no role can still find the pan's UID, so the pan is gone everywhere and not
    // just on the server.
    ASSERT_TRUE(world.runUntil([&] {
        for (NetRole* role : world.roles())
            if (role->findObject(uint32_t(uid)))
                return false;
        return true;
    }, 5.0));
    EXPECT_EQ(target->hits, 0);
    EXPECT_EQ(world.settle(), "");
}

TEST(FryingPanTest, ItsAnimationRunsForwardAndBack)
{
    struct Case {
        float phase;
        int32_t frame;
    };
    // With 9 frames the phase runs from 0 up to 8 over the first half and back down: 0.25 gives 4,
    // 0.5 gives 8, 0.75 gives 4 again and 0.99 is back at 0.
    const Case cases[] = {{0.0f, 0}, {0.25f, 4}, {0.5f, 8}, {0.75f, 4}, {0.99f, 0}};
    for (const Case& c : cases) {
        FryingPan pan;
        pan.animPhase = c.phase;
        EXPECT_EQ(pan.animationFrame(9), c.frame) << c.phase;
    }
}
