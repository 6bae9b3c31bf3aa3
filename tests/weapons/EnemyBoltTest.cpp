// Enemy bolts: straight flight at a constant speed, a swept hit on the first
// ship circle they meet, no owner and no statistics, removal once off screen.
#include "weapons/BulletPurpleBolt.h"
#include "weapons/BulletZigZag.h"

#include "support/ShotWorld.h"

#include "support/Angles.h"
#include "world/HitCircle.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

template <class Bolt>
Bolt* fireBolt(ShotWorld& shots, float x, float y, float angle, float speed)
{
    return shots.fire<Bolt>([&](Bolt& bolt) { bolt.launch(x, y, angle, speed); }, WorldController::LAYER_ENEMY_SHOT);
}

}  // namespace

TEST(EnemyBoltTest, BothKindsHitTheFirstShipTheyMeetWithoutCounting)
{
    const std::function<Projectile*(ShotWorld&, float)> kinds[] = {
        [](ShotWorld& s, float x) -> Projectile* { return fireBolt<BulletPurpleBolt>(s, x, 100.0f, kHeadingDown, 256.0f); },
        [](ShotWorld& s, float x) -> Projectile* { return fireBolt<BulletZigZag>(s, x, 100.0f, kHeadingDown, 384.0f); },
    };
    for (const auto& fire : kinds) {
        ShotWorld shots(2);
        shots.play(-100.0f, 100.0f);
        const int32_t uid = fire(shots, -100.0f)->objectUID;
        StandInTarget* enemy = shots.world.addTarget(-100.0f, 50.0f, 15.0f);  // bolts pass enemies
        ASSERT_TRUE(shots.world.runUntil([&] { return !shots.world.server->findObject(uint32_t(uid)); }, 5.0));
        EXPECT_EQ(shots.world.ship(0)->state, PlayerObject::STATE_DYING);
        EXPECT_EQ(shots.world.ship(1)->state, PlayerObject::STATE_PLAYING);
        EXPECT_EQ(enemy->hits, 0);
        EXPECT_EQ(shots.world.settle(), "");
        for (NetRole* role : shots.world.roles()) {
            EXPECT_EQ(shots.world.controller(*role)->statistics.shotsImpacted, 0);
            EXPECT_EQ(shots.world.controller(*role)->statistics.shotsFired, 0);
        }
    }
}

// A ship that crosses the bolt's position between two ticks is hit: the
// test sweeps the ship circle back along its own movement.
TEST(EnemyBoltTest, AShipThatDartsAcrossTheBoltInOneFrameIsHit)
{
    ShotWorld shots(1);
    shots.play(-150.0f);
    PlayerObject* ship = shots.world.ship(0);
    // A bolt at rest in the middle of the ship's path.
    auto* bolt = fireBolt<BulletPurpleBolt>(shots, 0.0f, ship->position.y, kHeadingDown, 0.0f);
    const int32_t uid = bolt->objectUID;
    shots.world.frames(5);
    ASSERT_NE(shots.world.server->findObject(uint32_t(uid)), nullptr);
    // In one frame the ship jumps from x = -150 to x = +150, over the bolt
    // (its control as the server holds it); the bolt, which ticks before the
    // ships, tests it in the next frame.
    shots.world.asServer([&] { shots.world.player(0)->input.control.x = 150.0f; });
    shots.world.frame();
    ASSERT_GT(ship->firstCircle()->centre.x, 140.0f);
    shots.world.frame();
    EXPECT_EQ(shots.world.server->findObject(uint32_t(uid)), nullptr);
    EXPECT_EQ(ship->state, PlayerObject::STATE_DYING);
}

TEST(EnemyBoltTest, PassesAnUntouchableShipAndLeavesOffScreen)
{
    ShotWorld shots(1);
    shots.play(0.0f);
    shots.cullAgainstTheScreen();
    shots.world.asServer([&] { shots.world.ship(0)->rpcSetUntouchable(true); });
    const int32_t uid = fireBolt<BulletZigZag>(shots, 0.0f, 100.0f, kHeadingDown, 400.0f)->objectUID;
    float lowest = 100.0f;
    while (auto* bolt = shots.on<BulletZigZag>(*shots.world.server, uid)) {
        lowest = bolt->position.y;
        shots.world.frame();
    }
    EXPECT_LT(lowest, -240.0f);  // out of sight below the screen
    EXPECT_GT(lowest, -270.0f);  // and no later
    EXPECT_EQ(shots.world.ship(0)->state, PlayerObject::STATE_PLAYING);
    ASSERT_TRUE(shots.world.runUntil([&] { return shots.goneEverywhere(uid); }, 5.0));
    EXPECT_EQ(shots.world.settle(), "");
}

TEST(EnemyBoltTest, BoltsAgreeOverALossyLine)
{
    ShotWorld shots(2, kLossyLine);
    shots.world.extraClientDraws = 2;
    shots.play(-200.0f, 200.0f);
    shots.cullAgainstTheScreen();
    std::vector<int32_t> bolts;
    for (int i = 0; i < 8; ++i) {
        const float x = -300.0f + 100.0f * float(i);  // two of them at the ships
        bolts.push_back(i % 2 ? fireBolt<BulletZigZag>(shots, x, 200.0f, kHeadingDown, 300.0f)->objectUID
                              : fireBolt<BulletPurpleBolt>(shots, x, 200.0f, kHeadingDown, 256.0f)->objectUID);
        shots.world.frames(3);
    }
    ASSERT_TRUE(shots.world.runUntil([&] {
        for (int32_t uid : bolts)
            if (!shots.goneEverywhere(uid))
                return false;
        return true;
    }, 30.0));
    EXPECT_EQ(shots.world.settle(60.0), "");
}
