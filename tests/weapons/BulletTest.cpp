// The players' point bullets: flight, hit radius against the enemy circles,
// damage and kind by tier, removal at the screen's edge, and agreement of
// every machine.
#include "weapons/BulletDefault.h"
#include "weapons/BulletDefault1.h"
#include "weapons/BulletFork.h"
#include "weapons/BulletFork1.h"
#include "weapons/BulletNeutron.h"
#include "weapons/BulletNeutron1.h"
#include "weapons/BulletNeutron2.h"

#include "support/Angles.h"
#include "support/ShotWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One tier: its class made and launched from (x, y) straight up.
struct Tier {
    const char* name;
    std::function<Projectile*(ShotWorld&, float, float)> fire;
    int32_t damage;
    int32_t kind;
    float hitRadius;
};

template <class T>
std::function<Projectile*(ShotWorld&, float, float)> firing()
{
    return [](ShotWorld& shots, float x, float y) -> Projectile* {
        return shots.fire<T>([&](T& bullet) { bullet.launch(shots.world.player(0), x, y, kHeadingUp); });
    };
}

// The bullet flies up past a circle of radius 20 whose centre lies beside its
// line by the offset: it hits when the offset is within the hit radius plus
// 20 (samples 3 units apart along the line at most), and then it is gone.
void checkTier(const Tier& tier)
{
    SCOPED_TRACE(tier.name);
    const float reach = tier.hitRadius + 20.0f;
    for (float offset : {reach - 1.0f, reach + 1.0f}) {
        ShotWorld shots(1);
        shots.play(-300.0f);
        shots.cullAgainstTheScreen();  // a bullet that misses leaves at the top
        const int32_t target = shots.world.addTarget(offset, 0.0f, 20.0f)->objectUID;
        const int32_t bullet = tier.fire(shots, 0.0f, -150.0f)->objectUID;
        shots.world.frames(150);
        const bool bHit = offset < reach;
        for (NetRole* role : shots.world.roles()) {
            auto* copy = shots.on<StandInTarget>(*role, target);
            EXPECT_EQ(copy->hits, bHit ? 1 : 0) << offset;
            if (bHit) {
                EXPECT_EQ(copy->lastAmount, tier.damage);
                EXPECT_EQ(copy->lastKind, tier.kind);
            }
        }
        EXPECT_TRUE(shots.goneEverywhere(bullet));
        EXPECT_EQ(shots.world.settle(), "");
    }
}

}  // namespace

TEST(BulletDefaultTest, TiersHitWithinTheirRadiusForTheirDamage)
{
    checkTier({"BulletDefault", firing<BulletDefault>(), 100, 2, 6.0f});
    checkTier({"BulletDefault1", firing<BulletDefault1>(), 200, 2, 10.0f});
}

TEST(BulletForkTest, TiersHitWithinTheirRadiusForTheirDamage)
{
    checkTier({"BulletFork", firing<BulletFork>(), 300, 16, 8.0f});
    checkTier({"BulletFork1", firing<BulletFork1>(), 450, 16, 8.0f});
}

TEST(BulletNeutronTest, TiersHitWithinTheirRadiusForTheirDamage)
{
    checkTier({"BulletNeutron", firing<BulletNeutron>(), 175, 8, 3.0f});
    checkTier({"BulletNeutron1", firing<BulletNeutron1>(), 300, 8, 5.0f});
    checkTier({"BulletNeutron2", firing<BulletNeutron2>(), 500, 8, 8.0f});
}

// Each tick moves with the speed already raised for that tick: after 100
// ticks of 0.01 s, 128 + 384 = 512 units/s and 100 x 1.28 + 0.0384 x 5050 =
// 321.92 units flown.
TEST(BulletDefaultTest, AcceleratesFrom128By384EverySecond)
{
    ShotWorld shots(1);
    shots.play(-300.0f);
    auto* bullet = shots.fire<BulletDefault>([&](BulletDefault& b) { b.launch(nullptr, 0.0f, -200.0f, kHeadingUp); });
    shots.world.frames(100);
    EXPECT_NEAR(bullet->speed, 512.0f, 1e-3f);
    EXPECT_NEAR(bullet->position.y, -200.0f + 321.92f, 0.01f);
    EXPECT_NEAR(bullet->position.x, 0.0f, 1e-4f);
}

// Just past the top edge: the default bullet is culled before it tests, the
// fork bullet tests first and still hits in the tick it leaves.
TEST(BulletForkTest, HitsInTheTickItLeavesTheScreenWhereADefaultBulletIsGone)
{
    struct Case {
        const char* name;
        std::function<Projectile*(ShotWorld&, float, float)> fire;
        int32_t hits;
    };
    const Case cases[] = {{"default", firing<BulletDefault>(), 0}, {"fork", firing<BulletFork>(), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShotWorld shots(1);
        shots.play(-300.0f);
        shots.cullAgainstTheScreen();
        StandInTarget* target = shots.world.addTarget(0.0f, 306.0f, 10.0f);
        // Sixty units above the edge nothing of the 16-unit sprite is on the
        // screen; the first tick takes either bullet to within 5 units of the
        // target's centre.
        const int32_t bullet = c.fire(shots, 0.0f, 300.0f)->objectUID;
        shots.world.frames(20);
        EXPECT_EQ(target->hits, c.hits);
        EXPECT_TRUE(shots.goneEverywhere(bullet));
        EXPECT_EQ(shots.world.settle(), "");
    }
}

TEST(BulletNeutronTest, OnlyTheFirstTouchedCircleInTheListIsHit)
{
    ShotWorld shots(2);
    shots.play(-300.0f, 300.0f);
    StandInTarget* first = shots.world.addTarget(0.0f, 0.0f, 15.0f);
    StandInTarget* second = shots.world.addTarget(2.0f, 0.0f, 15.0f);
    const int32_t firstUID = first->objectUID, secondUID = second->objectUID;
    firing<BulletNeutron>()(shots, 0.0f, -150.0f);
    shots.world.frames(100);
    EXPECT_EQ(shots.world.settle(), "");
    for (NetRole* role : shots.world.roles()) {
        EXPECT_EQ(shots.on<StandInTarget>(*role, firstUID)->hits, 1);
        EXPECT_EQ(shots.on<StandInTarget>(*role, secondUID)->hits, 0);
    }
}

TEST(BulletDefaultTest, FliesThroughAnUntouchableEnemy)
{
    ShotWorld shots(1);
    shots.play(-300.0f);
    StandInTarget* ghost = shots.world.addTarget(0.0f, 0.0f, 15.0f);
    shots.world.asServer([&] { ghost->rpcSetUntouchable(true); });
    StandInTarget* behind = shots.world.addTarget(0.0f, 100.0f, 15.0f);
    firing<BulletDefault>()(shots, 0.0f, -150.0f);
    shots.world.frames(150);
    EXPECT_EQ(ghost->hits, 0);
    EXPECT_EQ(behind->hits, 1);
    EXPECT_EQ(shots.world.settle(), "");
}

// Many bullets of every family over a bad line, the clients' looks drawing
// from the global generator: every machine ends the same, network generator
// included.
TEST(BulletDefaultTest, ManyBulletsAgreeOverALossyLine)
{
    ShotWorld shots(2, kLossyLine);
    shots.world.extraClientDraws = 3;
    shots.play(-300.0f, 300.0f);
    std::vector<StandInTarget*> targets;
    for (int i = 0; i < 5; ++i)
        targets.push_back(shots.world.addTarget(-200.0f + 100.0f * float(i), 50.0f, 12.0f));
    const std::function<Projectile*(ShotWorld&, float, float)> families[] = {
        firing<BulletDefault>(), firing<BulletFork1>(), firing<BulletNeutron2>()};
    for (int volley = 0; volley < 6; ++volley) {
        for (int i = 0; i < 5; ++i)
            families[(volley + i) % 3](shots, -200.0f + 100.0f * float(i), -150.0f);
        shots.world.frames(10);
    }
    shots.world.frames(200);
    EXPECT_EQ(shots.world.settle(60.0), "");
    for (StandInTarget* target : targets)
        EXPECT_EQ(target->hits, 6);
}
