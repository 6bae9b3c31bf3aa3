// The last form of the final boss: its fall in, its dashes chosen by the
// server, its looks by the hit points on clients, its bubble sounds, its
// death with the effects and no loot, and every machine agreeing, also a
// client that joins late and one that draws from the global generator.
#include "enemies/PlimBoss.h"

#include "EnemyWorld.h"

#include "core/ChildIterator.h"
#include "core/GlobalRandom.h"
#include "support/Angles.h"
#include "world/AttachNode.h"
#include "world/BezierMotion.h"
#include "world/GlassSplat.h"
#include "world/ShockRing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

PlimBoss* launchBoss(EnemyWorld& game)
{
    PlimBoss* boss = game.spawn<PlimBoss>([](PlimBoss& made) { made.construct(); });
    EXPECT_TRUE(game.everywhere(boss->objectUID));
    return boss;
}

PlimBoss* clientCopy(EnemyWorld& game, PlimBoss* boss)
{
    return game.on<PlimBoss>(*game.world.clients[0], boss->objectUID);
}

// The server's running dash, or null.
BezierMotion* runningCurve(PlimBoss* boss)
{
    AttachNode* node = boss->attachNode();
    return node ? dynamic_cast<BezierMotion*>(static_cast<KivBase*>(node->getFirstChild())) : nullptr;
}

// The target a dash draws from the global generator's state: y first, then x.
Vec3 dashTargetFrom(uint32_t seed)
{
    const uint32_t saved = randomSeed;
    randomSeed = seed;
    const float y = float(globalRandomDraw()) / 65536.0f * 500.0f - 250.0f;
    const float x = float(globalRandomDraw()) / 65536.0f * 700.0f - 350.0f;
    randomSeed = saved;
    return {x, y, 0.0f};
}

template <class T>
int countEffects(EnemyWorld& game, NetRole& role)
{
    int count = 0;
    for (ChildIterator walk(game.world.controller(role)->layer(WorldController::LAYER_TOP_EFFECTS)); !walk.done();
         walk.next())
        count += dynamic_cast<T*>(static_cast<KivBase*>(walk.current())) != nullptr;
    return count;
}

}  // namespace

// It is worth a million, has 200000 hit points and falls in from y = 720
// through the top edge (240) to the bottom edge (-240) in 5 s, then dashes.
TEST(PlimBossTest, FallsInFromFarAboveThroughTheScreen)
{
    EnemyWorld game(1);
    game.play(-350.0f);
    PlimBoss* boss = nullptr;
    game.world.asServer([&] {
        boss = new PlimBoss;
        game.world.server->registerObject(boss);
        boss->construct();
        boss->rpcNetPostReplicate();
        boss->rpcNetOnInitialState();
        game.world.controller(*game.world.server)->layer(WorldController::LAYER_ENEMY)->rpcAddChild(boss);
    });
    EXPECT_EQ(boss->hitPoints, 200000);
    EXPECT_EQ(boss->calcPoints(), 1000000);
    BezierMotion* fall = runningCurve(boss);
    ASSERT_NE(fall, nullptr);
    EXPECT_EQ(fall->speed, 0.2f);
    EXPECT_TRUE(fall->bSpeedIsRate);
    EXPECT_EQ(fall->path.segmentCount(), 2);
    ASSERT_NE(boss->firstCircle(), nullptr);
    EXPECT_EQ(boss->firstCircle()->radius, 120.0f);
    game.world.frame();
    EXPECT_NEAR(boss->position.x, 0.0f, 0.01f);
    EXPECT_GT(boss->position.y, 700.0f) << "far above the screen";
    const int32_t fallUid = fall->objectUID;
    double now = 0.0;
    while (runningCurve(boss) && runningCurve(boss)->objectUID == fallUid && now < 10.0) {
        game.world.frame();
        now += LockstepWorld::kFrame;
    }
    EXPECT_NEAR(now, 5.0, 0.05);
    EXPECT_NEAR(boss->attachNode()->position.x, 0.0f, 0.5f);
    EXPECT_NEAR(boss->attachNode()->position.y, -240.0f, 0.5f) << "the fall ends at the bottom edge";
    EXPECT_EQ(game.world.settle(), "");
}

// After the fall, one dash after the other, each 2 s long, from where the
// boss is to a point the server drew (y in [-250, 250), then x in [-350,
// 350)); the clients fly the same curves.
TEST(PlimBossTest, DashesEveryTwoSecondsToPointsTheServerDraws)
{
    EnemyWorld game(1);
    game.play(-350.0f);
    PlimBoss* boss = launchBoss(game);
    const int32_t fallUid = runningCurve(boss)->objectUID;
    ASSERT_TRUE(game.world.runUntil([&] { return runningCurve(boss)->objectUID != fallUid; }, 6.0));
    int32_t lastUid = runningCurve(boss)->objectUID;
    std::vector<double> starts;
    double now = 0.0;
    for (int frame = 0; frame < 1000; ++frame) {
        const uint32_t seedBefore = randomSeed;
        const Vec3 nodeBefore = boss->attachNode()->position;
        game.world.frame();
        now += LockstepWorld::kFrame;
        BezierMotion* curve = runningCurve(boss);
        ASSERT_NE(curve, nullptr) << "always on the move";
        if (curve->objectUID == lastUid)
            continue;
        lastUid = curve->objectUID;
        starts.push_back(now);
        EXPECT_EQ(curve->speed, 0.5f);
        EXPECT_TRUE(curve->bSpeedIsRate);
        Vec3 target;
        curve->path.evaluate(curve->path.totalLength, target);
        // The server's tick draws nothing before the boss's dash.
        const Vec3 expected = dashTargetFrom(seedBefore);
        EXPECT_NEAR(target.x, expected.x, 0.01f);
        EXPECT_NEAR(target.y, expected.y, 0.01f);
        EXPECT_GE(target.x, -350.0f);
        EXPECT_LT(target.x, 350.0f);
        EXPECT_GE(target.y, -250.0f);
        EXPECT_LT(target.y, 250.0f);
        Vec3 start;
        curve->path.evaluate(0.0f, start);
        EXPECT_NEAR(start.x, nodeBefore.x, 20.0f) << "starts where the boss flew";
        EXPECT_NEAR(start.y, nodeBefore.y, 20.0f);
    }
    ASSERT_GE(starts.size(), 4u);
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], 2.0, 0.02) << i;
    EXPECT_EQ(game.world.settle(), "");
}

// The core's tint at a share of damage: only the green falls, and a killing
// hit that takes the points below zero keeps it at none (no wrap).
TEST(PlimBossTest, CoreLosesItsGreenAndNeverWraps)
{
    const struct {
        float damage;
        uint32_t colour;
    } cases[] = {{0.0f, 0xFFFFFFFFu}, {0.5f, 0xFFFF7FFFu}, {1.0f, 0xFFFF00FFu},
                 {1.25f, 0xFFFF00FFu}, {3.0f, 0xFFFF00FFu}, {-0.5f, 0xFFFFFFFFu}};
    for (const auto& c : cases)
        EXPECT_EQ(PlimBoss::coreColour(c.damage), c.colour) << c.damage;

    EnemyWorld game(0);  // the sprites
    PlimBoss boss;
    const struct {
        int32_t hitPoints;
        float fraction;
    } fractions[] = {{200000, 0.0f}, {100000, 0.5f}, {50000, 0.75f}, {0, 1.0f}, {-30000, 1.0f}};
    for (const auto& f : fractions) {
        boss.hitPoints = f.hitPoints;
        EXPECT_EQ(boss.damageFraction(), f.fraction) << f.hitPoints;
    }
}

// On a client: at full hit points the white is at twice its size and cannot
// spin; at half it is at 1.5, spins at most pi rad/s and the core's green is
// 127. A hit squashes both for a second.
TEST(PlimBossTest, ShrinksTintsAndSpinsWithTheDamage)
{
    EnemyWorld game(1);
    game.play(-350.0f);
    PlimBoss* boss = launchBoss(game);
    game.world.frames(100);
    PlimBoss* seen = clientCopy(game, boss);
    ASSERT_NE(seen, nullptr);
    EXPECT_FLOAT_EQ(seen->scale.x, 2.0f);
    EXPECT_FLOAT_EQ(seen->scale.y, 2.0f);
    EXPECT_EQ(seen->spinRate, 0.0f);
    EXPECT_EQ(seen->core.color, 0xFFFFFFFFu);
    const float turnedBefore = seen->rotation.z;
    game.world.frames(50);
    EXPECT_EQ(seen->rotation.z, turnedBefore) << "no spin at full hit points";

    game.hit(boss, 100000);
    ASSERT_TRUE(game.world.runUntil([&] { return seen->hitPoints == 100000; }, 5.0));
    game.world.frame();
    EXPECT_GT(seen->hitWobble, 0.9f) << "the hit squashes";
    bool squashed = false;
    for (int frame = 0; frame < 20; ++frame) {
        game.world.frame();
        squashed = squashed || std::fabs(seen->scale.x - seen->scale.y) > 0.05f;
    }
    EXPECT_TRUE(squashed);
    game.world.frames(150);
    EXPECT_EQ(seen->hitWobble, 0.0f);
    EXPECT_FLOAT_EQ(seen->scale.x, 1.5f);
    EXPECT_FLOAT_EQ(seen->scale.y, 1.5f);
    EXPECT_FLOAT_EQ(seen->core.scale.x, 1.0f);
    EXPECT_EQ(seen->core.color, 0xFFFF7FFFu);
    EXPECT_LE(std::fabs(seen->spinRate), kPi);
    EXPECT_GT(std::fabs(seen->spinRate), 0.0f) << "allowed to spin now";
    EXPECT_EQ(boss->scale.x, 1.0f) << "the server computes no looks";
    EXPECT_EQ(game.world.settle(), "");
}

// Two hits 0.3 s apart bubble once, the killing hit not at all; the death
// gives the killer a million, drops nothing, and clients see a shock ring,
// a splat on the glass, the boss explosion and a shaking camera.
TEST(PlimBossTest, BubblesWhenHitAndDiesWithoutLoot)
{
    EnemyWorld game(1);
    game.play(-350.0f);
    PlimBoss* boss = launchBoss(game);
    game.world.frames(100);
    game.hit(boss, 1000);
    game.world.frames(30);
    game.hit(boss, 1000);
    game.world.frames(30);
    EXPECT_EQ(game.sounds(u"plimBubble"), 1);
    game.world.frames(30);
    game.hit(boss, 1000);
    game.world.frames(30);
    EXPECT_EQ(game.sounds(u"plimBubble"), 2) << "0.6 s after the last";
    game.world.frames(60);
    const int32_t uid = boss->objectUID;
    const int32_t scoreBefore = game.world.player(0)->score;
    const int32_t livesBefore = game.world.player(0)->lives;
    game.hit(boss, 500000);
    EXPECT_EQ(game.world.settle(), "");
    EXPECT_EQ(game.sounds(u"plimBubble"), 2) << "the killing hit does not bubble";
    // A million passes the extra-life marks, each worth a bonus of 50000.
    const int32_t extraLives = game.world.player(0)->lives - livesBefore;
    EXPECT_GE(extraLives, 1);
    EXPECT_EQ(game.world.player(0)->score - scoreBefore - 50000 * extraLives, 1000000);
    EXPECT_TRUE(game.goneEverywhere(uid));
    NetRole& client = *game.world.clients[0];
    EXPECT_EQ(game.sounds(u"explosionBoss"), 1);
    EXPECT_EQ(game.world.controller(client)->shakes, 1);
    EXPECT_EQ(game.world.controller(*game.world.server)->shakes, 0);
    EXPECT_EQ(countEffects<ShockRing>(game, client), 1);
    EXPECT_EQ(countEffects<GlassSplat>(game, client), 1);
    EXPECT_EQ(countEffects<ShockRing>(game, *game.world.server), 0);
    for (NetRole* role : game.world.roles()) {
        EXPECT_EQ(game.countIn(*role, WorldController::LAYER_PICKUP), 0) << "no loot";
        EXPECT_EQ(game.countIn(*role, WorldController::LAYER_ENEMY), 0);
    }
}

// A client that draws from the global generator every frame and a client
// that joins in the middle of the dashes agree with the server through
// hits and the death.
TEST(PlimBossTest, LateAndDisturbedClientsAgree)
{
    EnemyWorld game(1);
    game.world.extraClientDraws = 3;
    game.play(-350.0f);
    PlimBoss* boss = launchBoss(game);
    game.world.frames(700);
    EXPECT_EQ(game.world.settle(), "");
    game.world.addClient();
    ASSERT_TRUE(game.world.runUntil([&] { return game.world.allJoined(); }, 60.0));
    EXPECT_EQ(game.world.settle(), "");
    for (int i = 0; i < 4; ++i) {
        game.hit(boss, 30000);
        game.world.frames(40);
    }
    EXPECT_EQ(game.world.settle(), "");
    PlimBoss* late = game.on<PlimBoss>(*game.world.clients[1], boss->objectUID);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->hitPoints, boss->hitPoints);
    game.world.frames(400);
    EXPECT_EQ(late->hitWobble, 0.0f);
    EXPECT_FLOAT_EQ(late->scale.x, 2.0f - late->damageFraction()) << "the late client's looks follow the hit points";
    game.hit(boss, 500000);
    EXPECT_EQ(game.world.settle(), "");
    for (NetRole* role : game.world.roles())
        EXPECT_EQ(game.countIn(*role, WorldController::LAYER_ENEMY), 0);
}
