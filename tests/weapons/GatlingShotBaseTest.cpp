// Streak shots: the front part of the streak is tested against the circles,
// the streak is cut at the impact point and flies on into the target until
// its tail has passed it; player streaks hit enemies, the enemy's hit ships.
#include "weapons/BulletGatling.h"
#include "weapons/BulletGatling2.h"
#include "weapons/BulletGatling3.h"
#include "weapons/GatlingShotBase.h"
#include "weapons/ThickLaser.h"

#include "support/Angles.h"
#include "support/ShotWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

template <class Streak = BulletGatling>
Streak* fireStreak(ShotWorld& shots, PlayerInfo* owner, float x, float y, float speed = 1000.0f)
{
    return shots.fire<Streak>([&](Streak& streak) { streak.launch(owner, x, y, kHeadingUp, speed); });
}

template <class Streak>
GatlingShotBase* fireTier(ShotWorld& shots)
{
    return fireStreak<Streak>(shots, shots.world.player(0), 0.0f, -100.0f);
}

}  // namespace

// The gatling sprite is 64 units long: the tested front is 0.8 x 64 = 51.2
// units, or what has flown so far when that is less.
TEST(GatlingShotBaseTest, CutsAtTheImpactAndEndsWhenItsTailHasPassed)
{
    ShotWorld shots(1);
    shots.play(-300.0f);
    StandInTarget* first = shots.world.addTarget(0.0f, 5.0f, 10.0f);
    StandInTarget* behind = shots.world.addTarget(0.0f, 30.0f, 10.0f);
    auto* streak = fireStreak(shots, shots.world.player(0), 0.0f, -100.0f);
    const int32_t uid = streak->objectUID;
    // Ten units a tick: at tick 10 the head is at y = 0 and the front from
    // -51.2 to 0 reaches the surface at -5: cut at 100 - 51.2 + 46.2 = 95.
    shots.world.frames(9);
    EXPECT_EQ(first->hits, 0);
    shots.world.frame();
    EXPECT_EQ(first->hits, 1);
    EXPECT_NEAR(first->lastAt.y, -5.0f, 1e-2f);
    EXPECT_NEAR(streak->cutLength, 95.0f, 1e-2f);
    EXPECT_TRUE(streak->bHit);
    // Removed once length passes cutLength + 64 = 159: at tick 16.
    shots.world.frames(5);
    EXPECT_NE(shots.world.server->findObject(uint32_t(uid)), nullptr);
    shots.world.frame();
    EXPECT_EQ(shots.world.server->findObject(uint32_t(uid)), nullptr);
    EXPECT_EQ(behind->hits, 0);
    EXPECT_EQ(first->lastAmount, 50);
    EXPECT_EQ(first->lastKind, 2);
    EXPECT_EQ(shots.world.settle(), "");
}

// Launched point-blank inside an enemy, only what it has flown is tested:
// never the part of the streak behind the muzzle.
TEST(GatlingShotBaseTest, PointBlankTestsOnlyWhatItHasFlown)
{
    struct Case {
        float enemyY;
        int32_t hits;
    };
    for (const Case c : {Case{-5.0f, 0}, Case{12.0f, 1}}) {
        SCOPED_TRACE(c.enemyY);
        ShotWorld shots(1);
        shots.play(-300.0f);
        // A circle of radius 3 wholly behind the muzzle at y = 0, or ahead of it.
        StandInTarget* enemy = shots.world.addTarget(0.0f, c.enemyY, 3.0f);
        fireStreak(shots, shots.world.player(0), 0.0f, 0.0f);
        shots.world.frames(3);
        EXPECT_EQ(enemy->hits, c.hits);
    }
}

// At 1000 units/s a small enemy lies between two head positions: the tested
// segment still covers it.
TEST(GatlingShotBaseTest, ASmallEnemyBetweenTwoTicksIsHit)
{
    ShotWorld shots(1);
    shots.play(-300.0f);
    StandInTarget* enemy = shots.world.addTarget(0.0f, 5.0f, 2.0f);
    fireStreak<BulletGatling3>(shots, shots.world.player(0), 0.0f, -102.0f, 2000.0f);
    shots.world.frames(8);
    EXPECT_EQ(enemy->hits, 1);
    EXPECT_EQ(enemy->lastAmount, 125);
}

TEST(GatlingShotBaseTest, TiersAndThickness)
{
    struct Case {
        const char* name;
        std::function<GatlingShotBase*(ShotWorld&)> make;
        int32_t damage;
        float thickness;
    };
    const Case cases[] = {
        {"BulletGatling", &fireTier<BulletGatling>, 50, 0.5f},
        {"BulletGatling2", &fireTier<BulletGatling2>, 75, 0.85f},
        {"BulletGatling3", &fireTier<BulletGatling3>, 125, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShotWorld shots(1);
        shots.play(-300.0f);
        StandInTarget* enemy = shots.world.addTarget(0.0f, 100.0f, 10.0f);
        GatlingShotBase* streak = c.make(shots);
        EXPECT_FLOAT_EQ(streak->scale.y, c.thickness);
        shots.world.frames(30);
        EXPECT_EQ(enemy->lastAmount, c.damage);
        EXPECT_EQ(shots.world.controller(*shots.world.server)->statistics.shotsFired, 1);
        EXPECT_EQ(shots.world.settle(), "");
    }
}

// The enemy's thick laser has no owner: it passes enemies and hits ships; a
// gatling streak passes ships.
TEST(GatlingShotBaseTest, TheThickLaserHitsShipsAndGatlingStreaksEnemies)
{
    ShotWorld shots(1);
    shots.play(-300.0f);
    StandInTarget* shipLike = shots.addShipLike(0.0f, 150.0f, 10.0f);
    shots.world.asServer([&] { shots.world.controller(*shots.world.server)->targetList.destroyChildren(); });
    StandInTarget* enemy = shots.world.addTarget(0.0f, 50.0f, 10.0f);
    fireStreak<ThickLaser>(shots, nullptr, 0.0f, -100.0f, 200.0f);
    shots.world.frames(150);
    EXPECT_EQ(enemy->hits, 0);
    EXPECT_EQ(shipLike->hits, 1);
    EXPECT_EQ(shipLike->lastAmount, 1);
    EXPECT_EQ(shipLike->lastKind, 0);
}

TEST(GatlingShotBaseTest, StreaksAgreeOverALossyLine)
{
    ShotWorld shots(2, kLossyLine);
    shots.world.extraClientDraws = 2;
    shots.play(-300.0f, 300.0f);
    shots.cullAgainstTheScreen();
    std::vector<StandInTarget*> enemies;
    for (int i = 0; i < 4; ++i)
        enemies.push_back(shots.world.addTarget(-150.0f + 100.0f * float(i), 100.0f, 12.0f));
    for (int volley = 0; volley < 5; ++volley) {
        for (int i = 0; i < 4; ++i)
            fireStreak<BulletGatling2>(shots, shots.world.player(volley % 2), -150.0f + 100.0f * float(i), -100.0f);
        shots.world.frames(6);
    }
    shots.world.frames(100);
    EXPECT_EQ(shots.world.settle(60.0), "");
    for (StandInTarget* enemy : enemies)
        EXPECT_EQ(enemy->hits, 5);
}
