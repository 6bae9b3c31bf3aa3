// The big birds: the entry from above the screen, the server's roaming
// flights, breathing and leaning, the hurt look, feathers and plucks, the
// eggs on the enemy's schedule, the death that clears every enemy shot, the
// three planets' tunings, and whole fights that end alike on every machine.
#include "enemies/ZorbelBoss.h"

#include "EnemyWorld.h"

#include "app/GameConfiguration.h"
#include "core/ChildIterator.h"
#include "core/Packet.h"
#include "enemies/Egg.h"
#include "enemies/EnemyAttackCall.h"
#include "enemies/GroupReleaser.h"
#include "enemies/Zorbel.h"
#include "enemies/ZorbelBoss1.h"
#include "enemies/ZorbelBoss1ConstructCall.h"
#include "enemies/ZorbelBoss2.h"
#include "enemies/ZorbelBoss3.h"
#include "enemies/ZorbelBossAttackCall.h"
#include "enemies/ZorbelBossConstructCall.h"
#include "media/Texture.h"
#include "support/Angles.h"
#include "support/PacketBytes.h"
#include "support/ShownAgain.h"
#include "support/TestFiles.h"
#include "weapons/CollectibleAtom.h"
#include "weapons/CollectibleFood.h"
#include "weapons/CollectibleGift.h"
#include "world/AttachNode.h"
#include "world/BezierMotion.h"
#include "world/CurvedStrip.h"
#include "world/EffectDetail.h"
#include "world/Feather.h"
#include "world/FlareSparks.h"
#include "world/HitCircle.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

class ZorbelBossTest : public testing::Test {
protected:
    ZorbelBossTest()
    {
        configuration.detailLevel = 1;
        setEffectConfiguration(&configuration);
    }
    ~ZorbelBossTest() override { setEffectConfiguration(nullptr); }

    // The boss wave's way: a releaser, then each bird made, registered, its
    // construct call with the start x, post-replicated and held; frames
    // until every machine has them all.
    template <class T>
    static std::vector<T*> bossWave(EnemyWorld& game, const std::vector<float>& startXs)
    {
        std::vector<T*> birds;
        game.world.asServer([&] {
            auto* releaser = new GroupReleaser;
            game.world.server->registerObject(releaser);
            releaser->construct(0.0, 0.0, 0.0);
            releaser->rpcNetPostReplicate();
            releaser->rpcNetOnInitialState();
            game.world.controller(*game.world.server)->layer(WorldController::LAYER_ENEMY)->rpcAddChild(releaser);
            for (float x : startXs) {
                T* bird = new T;
                game.world.server->registerObject(bird);
                bird->construct(x);
                bird->rpcNetPostReplicate();
                bird->rpcNetOnInitialState();
                releaser->holdMember(bird);
                birds.push_back(bird);
            }
        });
        for (T* bird : birds)
            EXPECT_TRUE(game.everywhere(bird->objectUID));
        return birds;
    }

    template <class T>
    static int countOf(EnemyWorld& game, NetRole& role, WorldController::Layer layer)
    {
        int count = 0;
        for (ChildIterator walk(game.world.controller(role)->layer(layer)); !walk.done(); walk.next())
            count += dynamic_cast<T*>(static_cast<KivBase*>(walk.current())) != nullptr;
        return count;
    }

    static int sounds(EnemyWorld& game, const std::u16string& prefix)
    {
        int count = 0;
        for (const std::u16string& played : game.world.presentation.of(game.world.hostOf(0), u"sound"))
            count += played.starts_with(prefix);
        return count;
    }

    static std::vector<Egg*> eggsOn(EnemyWorld& game, NetRole& role)
    {
        std::vector<Egg*> eggs;
        for (ChildIterator walk(game.world.controller(role)->layer(WorldController::LAYER_ENEMY_SHOT)); !walk.done();
             walk.next())
            if (auto* egg = dynamic_cast<Egg*>(static_cast<KivBase*>(walk.current())))
                eggs.push_back(egg);
        return eggs;
    }

    // A roaming bird's flights are the server's, sent after its node moved
    // in that tick: on the harness, where a client takes the server's frame
    // before its own tick, the client's bird flies a frame ahead of the
    // server's while it roams, and the eggs it drops from there. The
    // machines are compared once the birds are dead and their eggs gone.
    static std::string killAndCompare(EnemyWorld& game, const std::vector<Enemy*>& birds)
    {
        for (Enemy* bird : birds)
            if (game.world.server->findObject(uint32_t(bird->objectUID)))
                game.hit(bird, 10000000);
        return game.world.settle();
    }

    GameConfiguration configuration;
};

}  // namespace

// The tuning of the three planets' birds, as the boss waves build them.
TEST_F(ZorbelBossTest, ThePlanetsBirdsCarryTheirTuning)
{
    EnemyWorld game(0);
    ZorbelBoss1 first;
    ZorbelBoss2 second;
    ZorbelBoss3 third;
    const struct {
        ZorbelBoss* bird;
        int32_t points, hitPoints;
        double intervalMin, intervalMax, delay;
        float speed, eggMin, eggMax, scale, roamMinY;
    } cases[] = {
        {&first, 10000, 50000, 3.0, 10.0, 6.0, 60.0f, 50.0f, 150.0f, 1.0f, 0.0f},
        {&second, 100000, 60000, 0.25, 1.5, 3.0, 80.0f, 50.0f, 200.0f, 1.0f, -50.0f},
        {&third, 100000, 40000, 0.5, 2.0, 3.0, 100.0f, 50.0f, 250.0f, 0.7f, -50.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points + c.hitPoints);
        EXPECT_EQ(c.bird->pointValue, c.points);
        EXPECT_EQ(c.bird->bossHitPoints, c.hitPoints);
        EXPECT_EQ(c.bird->actionIntervalMin, c.intervalMin);
        EXPECT_EQ(c.bird->actionIntervalMax, c.intervalMax);
        EXPECT_EQ(c.bird->actionInitialDelay, c.delay);
        EXPECT_EQ(c.bird->actionsPerBurst, 1);
        EXPECT_EQ(c.bird->flightSpeed, c.speed);
        EXPECT_EQ(c.bird->eggSpeedMin, c.eggMin);
        EXPECT_EQ(c.bird->eggSpeedMax, c.eggMax);
        EXPECT_EQ(c.bird->bossScale, c.scale);
        EXPECT_EQ(c.bird->roamMinY, c.roamMinY);
        EXPECT_EQ(c.bird->roamMinX, -300.0f);
        EXPECT_EQ(c.bird->roamMaxX, 300.0f);
        EXPECT_EQ(c.bird->roamMaxY, 240.0f);
        EXPECT_EQ(c.bird->resistanceMask, 8u);
        EXPECT_EQ(c.bird->weaknessMask, 18u);
    }
    using L = Enemy::LootKind;
    const std::vector<std::pair<L, std::pair<float, int32_t>>> loots[] = {
        {{Enemy::LOOT_FOOD8, {1.0f, 1}}, {Enemy::LOOT_FOOD7, {1.0f, 1}}, {Enemy::LOOT_FOOD6, {1.0f, 1}},
         {Enemy::LOOT_FOOD_MIXED, {1.0f, 5}}, {Enemy::LOOT_FOOD0, {1.0f, 10}}},
        {{Enemy::LOOT_GIFT, {1.0f, 1}}, {Enemy::LOOT_FOOD8, {1.0f, 1}}, {Enemy::LOOT_FOOD7, {1.0f, 1}},
         {Enemy::LOOT_FOOD6, {1.0f, 1}}, {Enemy::LOOT_FOOD_MIXED, {1.0f, 1}}, {Enemy::LOOT_FOOD0, {1.0f, 5}}},
        {{Enemy::LOOT_ATOM, {0.5f, 1}}, {Enemy::LOOT_GIFT, {1.0f, 1}}, {Enemy::LOOT_FOOD7, {1.0f, 1}},
         {Enemy::LOOT_FOOD6, {1.0f, 1}}, {Enemy::LOOT_FOOD_MIXED, {1.0f, 1}}, {Enemy::LOOT_FOOD0, {1.0f, 3}}},
    };
    for (size_t i = 0; i < 3; ++i)
        for (int32_t kind = 0; kind < Enemy::LOOT_KIND_COUNT; ++kind) {
            float probability = 0.0f;
            int32_t count = 0;
            for (const auto& [k, loot] : loots[i])
                if (k == kind)
                    std::tie(probability, count) = loot;
            EXPECT_EQ(cases[i].bird->lootProbability[size_t(kind)], probability) << i << " kind " << kind;
            EXPECT_EQ(cases[i].bird->lootCount[size_t(kind)], count) << i << " kind " << kind;
        }
}

// The first planet's bird drops in from above the middle of the screen, its
// node following the entry flight from y 360 to y 120 at 60 a second, cries
// and shakes the cameras once on the client; then the server keeps sending
// flights to points of its roaming area (never below y 0), each leaving
// along the heading the last one ended with. Every machine agrees.
TEST_F(ZorbelBossTest, EntersFromAboveThenRoamsItsArea)
{
    EnemyWorld game(1);
    game.play(-350.0f);
    ZorbelBoss1* bird = nullptr;
    game.world.asServer([&] {
        bird = new ZorbelBoss1;
        game.world.server->registerObject(bird);
        bird->construct(0.0f);
        bird->rpcNetPostReplicate();
        bird->rpcNetOnInitialState();
        game.world.controller(*game.world.server)->layer(WorldController::LAYER_ENEMY)->rpcAddChild(bird);
    });
    ASSERT_TRUE(game.everywhere(bird->objectUID));
    NetRole& client = *game.world.clients[0];
    EXPECT_EQ(bird->hitPoints, 50000);
    EXPECT_EQ(sounds(game, u"zorbBossCry"), 1);
    EXPECT_EQ(game.world.controller(client)->shakes, 1);
    EXPECT_EQ(game.world.controller(*game.world.server)->shakes, 0);
    EXPECT_NEAR(bird->basePosition.x, 0.0f, 0.01f);
    EXPECT_GT(bird->basePosition.y, 340.0f) << "above the screen";
    // The entry flight is 240 long: 4 s at 60.
    AttachNode* node = bird->attachNode();
    auto* entry = dynamic_cast<BezierMotion*>(node->getFirstChild());
    ASSERT_NE(entry, nullptr);
    EXPECT_NEAR(entry->path.totalLength, 240.0f, 0.5f);
    const int32_t entryUID = entry->objectUID;
    auto runningFlight = [&] { return node->getFirstChild() ? node->getFirstChild()->objectUID : -1; };
    ASSERT_TRUE(game.world.runUntil([&] { return runningFlight() != entryUID; }, 5.0));
    EXPECT_NEAR(bird->basePosition.y, 120.0f, 1.0f);
    EXPECT_NEAR(bird->basePosition.x, 0.0f, 0.01f);

    std::set<int32_t> seen;
    int flights = 0;
    for (int frame = 0; frame < 6000 && flights < 6; ++frame) {
        auto* flight = dynamic_cast<BezierMotion*>(node->getFirstChild());
        if (flight && seen.insert(flight->objectUID).second) {
            ++flights;
            Vec3 start, end;
            float heading = 0.0f;
            flight->path.evaluate(0.0f, start);
            flight->path.evaluate(flight->path.totalLength, end);
            EXPECT_NEAR(start.x, node->position.x, 0.01f);
            EXPECT_NEAR(start.y, node->position.y, 0.01f);
            EXPECT_GE(end.x, -300.0f);
            EXPECT_LE(end.x, 300.0f);
            EXPECT_GE(end.y, 0.0f) << "the first bird stays in the upper half";
            EXPECT_LE(end.y, 240.0f);
            flight->path.evaluate(0.01f, start, &heading);
            float turn = std::remainder(heading - node->angle, 2.0f * kPi);
            EXPECT_NEAR(turn, 0.0f, 0.05f) << "leaves along its heading";
            EXPECT_EQ(flight->speed, 60.0f);
        }
        game.world.frame();
    }
    EXPECT_EQ(flights, 6);
    EXPECT_EQ(killAndCompare(game, {bird}), "");
}

// Breathing and leaning: at phase 0 the bird hangs 16 below its base,
// stretched tall at constant area, wings up at 5 pi / 16; at phase 0.5 it
// is 16 above with the wings at -pi / 4. Heading right it leans by -pi / 16,
// left by +pi / 16, up or down not at all.
TEST_F(ZorbelBossTest, BreathesBobsAndLeansAgainstItsTravel)
{
    EnemyWorld game(1);
    NetRole& client = *game.world.clients[0];
    game.world.asRole(client, [&] {
        ZorbelBoss bird;
        bird.bossScale = 2.0f;
        auto* node = new AttachNode;
        bird.attachLink.setTarget(node);
        const struct {
            float phase, angle, below, wing, lean;
        } cases[] = {
            {0.0f, 0.0f, 16.0f, 5.0f * kPi / 16.0f, -kPi / 16.0f},
            {0.5f, kPi, -16.0f, -kPi / 4.0f, kPi / 16.0f},
            {0.0f, kPi / 2.0f, 16.0f, 5.0f * kPi / 16.0f, 0.0f},
            {0.5f, -kPi / 2.0f, -16.0f, -kPi / 4.0f, 0.0f},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.angle);
            node->local_setPlacement({30.0f, 70.0f, 0.0f}, c.angle, 0.0f);
            bird.flapPhase = c.phase;
            bird.tick(10.0, 0.0);
            EXPECT_NEAR(bird.basePosition.x, 30.0f, 1e-4f);
            EXPECT_NEAR(bird.basePosition.y, 70.0f, 1e-4f);
            EXPECT_NEAR(bird.position.y, 70.0f - c.below, 1e-4f);
            EXPECT_NEAR(bird.position.x, 30.0f, 1e-4f);
            const float f = 1.0f + (c.below > 0.0f ? 1.0f : -1.0f) / 32.0f;
            EXPECT_NEAR(bird.scale.x, 2.0f / f, 1e-5f);
            EXPECT_NEAR(bird.scale.y, 2.0f * f, 1e-5f);
            EXPECT_NEAR(bird.rotation.z, c.lean, 1e-5f);
            EXPECT_NEAR(bird.wingStrip(bird.rightWing)->bend, c.wing, 1e-5f);
            EXPECT_NEAR(bird.wingStrip(bird.leftWing)->bend, c.wing, 1e-5f);
            EXPECT_NEAR(bird.rightFoot.rotation.z, -c.wing / 8.0f, 1e-5f);
            EXPECT_NEAR(bird.leftFoot.rotation.z, c.wing / 8.0f, 1e-5f);
            // The parts ride on the bird's transform.
            EXPECT_EQ(bird.head.postXform.m[3][0], bird.xform.m[3][0]);
            EXPECT_EQ(bird.body.postXform.m[3][1], bird.xform.m[3][1]);
        }
        // One flap takes two seconds.
        bird.flapPhase = 0.25f;
        bird.tick(10.0, 1.0);
        EXPECT_NEAR(bird.flapPhase, 0.75f, 1e-6f);
        bird.tick(11.0, 1.0);
        EXPECT_NEAR(bird.flapPhase, 0.25f, 1e-6f);
    });
}

// A hit shows the hurt head at once (the last frame from a shake of 0.8 up)
// and the calm one again half a second later; hits at most every 0.1 s shed
// feathers (never more than two), at most every 0.5 s pluck, and the
// killing hit never plucks. The server shows none of it.
TEST_F(ZorbelBossTest, HitsHurtShedFeathersAndPluck)
{
    EnemyWorld game(1);
    game.play(-350.0f);
    ZorbelBoss2* bird = bossWave<ZorbelBoss2>(game, {0.0f})[0];
    NetRole& client = *game.world.clients[0];
    auto* copy = game.on<ZorbelBoss2>(client, bird->objectUID);
    Texture* heads = copy->headFrames;
    ASSERT_NE(heads, nullptr);
    ASSERT_EQ(heads->skins.size(), 4u);
    game.world.frames(5);
    EXPECT_EQ(copy->head.pSkin, heads->skins[0]);
    int feathers = 0, bursts = 0;
    // A hit, then frames until the client has shown it (its shake only
    // falls otherwise); the feathers it shed.
    auto hitAndShow = [&](int32_t damage) {
        const float before = copy->hitShake;
        game.hit(bird, damage);
        EXPECT_TRUE(game.world.runUntil([&] { return copy->hitShake > before; }, 2.0));
        const int now = countOf<Feather>(game, client, WorldController::LAYER_TOP_EFFECTS);
        EXPECT_LE(now - feathers, 2);
        const int shed = now - feathers;
        bursts += shed > 0;
        feathers = now;
        return shed;
    };
    hitAndShow(100);
    EXPECT_EQ(bird->hitShake, 0.0f) << "the server shows nothing";
    game.world.frame();
    EXPECT_EQ(copy->head.pSkin, heads->skins[3]) << "hurt at once";
    EXPECT_EQ(sounds(game, u"zorbPluck"), 1);
    game.world.frames(7);  // 0.09 s after the first: too early for feathers and plucks
    EXPECT_EQ(hitAndShow(100), 0);
    EXPECT_EQ(sounds(game, u"zorbPluck"), 1);
    game.world.frames(50);
    EXPECT_EQ(copy->head.pSkin, heads->skins[0]) << "calm again half a second after the last hit";
    EXPECT_LT(copy->hitShake, 1e-5f);
    for (int i = 0; i < 20; ++i) {
        hitAndShow(100);
        game.world.frames(11);
    }
    EXPECT_GE(bursts, 3) << "feathers come with most hits 0.11 s apart";
    EXPECT_EQ(countOf<Feather>(game, *game.world.server, WorldController::LAYER_TOP_EFFECTS), 0);
    const int plucks = sounds(game, u"zorbPluck");
    EXPECT_GE(plucks, 4);
    EXPECT_LE(plucks, 6);
    game.world.frames(60);
    game.hit(bird, 1000000);
    game.world.frames(20);
    EXPECT_EQ(sounds(game, u"zorbPluck"), plucks) << "the killing hit does not pluck";
    EXPECT_EQ(sounds(game, u"zorbBossDie"), 1);
    EXPECT_EQ(game.world.settle(), "");
}

// Feathers fly away from the side that was hit, within a half circle,
// 50 to 200 out from the hit.
TEST_F(ZorbelBossTest, FeathersFlyAwayFromTheSideThatWasHit)
{
    EnemyWorld game(1);
    game.play(-350.0f);
    ZorbelBoss2* bird = bossWave<ZorbelBoss2>(game, {0.0f})[0];
    NetRole& client = *game.world.clients[0];
    auto* copy = game.on<ZorbelBoss2>(client, bird->objectUID);
    int feathers = 0;
    for (float side : {1.0f, -1.0f}) {
        for (int i = 0; i < 12; ++i) {
            const float before = copy->hitShake;
            game.world.asServer([&] {
                EnemyTestHitCall call;
                call.target = bird;
                call.attacker = game.world.ship(0);
                call.damage = 10;
                call.x = bird->position.x + side * 100.0f;
                call.y = bird->position.y;
                call.circle = bird->firstCircle();
                call.callRemote();
            });
            ASSERT_TRUE(game.world.runUntil([&] { return copy->hitShake > before; }, 2.0));
            game.world.frames(15);
        }
        for (ChildIterator walk(game.world.controller(client)->layer(WorldController::LAYER_TOP_EFFECTS));
             !walk.done(); walk.next())
            if (auto* feather = dynamic_cast<Feather*>(static_cast<KivBase*>(walk.current()))) {
                const float dx = feather->endPosition.x - feather->startPosition.x;
                const float dy = feather->endPosition.y - feather->startPosition.y;
                const float distance = std::hypot(dx, dy);
                EXPECT_GE(distance, 50.0f - 1e-3f);
                EXPECT_LE(distance, 200.0f + 1e-3f);
                // The client's bird bobs a frame apart from the server's,
                // where the hit's height came from: a hair past the vertical.
                EXPECT_LE(dx * side, 0.05f * distance) << "away from the hit on side " << side;
                ++feathers;
            }
        game.world.frames(400);  // this side's feathers are gone (3 s at most)
    }
    EXPECT_GE(feathers, 4);
    EXPECT_EQ(killAndCompare(game, {bird}), "");
}

// Eggs: the first one 6 s after the first bird's first server tick (3 s
// for the others), each from within 50 x 50 (times the bird's size) below
// its point, straight down at the bird's egg speeds, the same egg under the
// same id on every machine.
TEST_F(ZorbelBossTest, DropsEggsOnTheEnemySchedule)
{
    const struct {
        bool bFirst;
        double firstAfter;
        float scale, eggMin, eggMax;
    } cases[] = {{true, 6.0, 1.0f, 50.0f, 150.0f}, {false, 3.0, 0.7f, 50.0f, 250.0f}};
    for (const auto& c : cases) {
        EnemyWorld game(1);
        game.play(-350.0f);
        ZorbelBoss* bird = c.bFirst ? static_cast<ZorbelBoss*>(bossWave<ZorbelBoss1>(game, {0.0f})[0])
                                    : static_cast<ZorbelBoss*>(bossWave<ZorbelBoss3>(game, {100.0f})[0]);
        NetRole& server = *game.world.server;
        // The releaser hands the bird over on its first tick; its own first
        // tick follows in the same frame.
        double now = 0.0;
        std::set<int32_t> seen;
        std::vector<double> dropped;
        const double limit = c.firstAfter + 3.0;
        while (now < limit) {
            game.world.frame();
            now += LockstepWorld::kFrame;
            for (Egg* egg : eggsOn(game, server))
                if (seen.insert(egg->objectUID).second) {
                    dropped.push_back(now);
                    EXPECT_NEAR(egg->velocity.x, 0.0f, 1e-3f);
                    EXPECT_LE(-egg->velocity.y, c.eggMax);
                    EXPECT_GE(-egg->velocity.y, c.eggMin);
                    // The egg moved one frame; its start lies in the box.
                    const float startY = egg->position.y - egg->velocity.y * float(LockstepWorld::kFrame);
                    EXPECT_LE(std::fabs(egg->position.x - bird->position.x), 50.0f * c.scale + 3.0f);
                    EXPECT_LE(startY, bird->position.y + 3.0f);
                    EXPECT_GE(startY, bird->position.y - 50.0f * c.scale - 3.0f);
                }
        }
        ASSERT_FALSE(dropped.empty());
        EXPECT_NEAR(dropped[0], c.firstAfter, 0.05);
        EXPECT_EQ(sounds(game, u"eggDrop"), int(dropped.size()));
        for (Egg* egg : eggsOn(game, server)) {
            Egg* copy = game.on<Egg>(*game.world.clients[0], egg->objectUID);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->velocity.y, egg->velocity.y);
        }
        EXPECT_EQ(killAndCompare(game, {bird}), "");
    }
}

// The smaller bird's circles shrink with it but keep their places.
TEST_F(ZorbelBossTest, TheSmallerBirdsCirclesShrinkInPlace)
{
    EnemyWorld game(1);
    game.play(-350.0f);
    ZorbelBoss3* bird = bossWave<ZorbelBoss3>(game, {-100.0f})[0];
    std::vector<HitCircle*> circles;
    for (ChildIterator walk(&bird->components); !walk.done(); walk.next())
        circles.push_back(static_cast<HitCircle*>(static_cast<KivBase*>(walk.current())));
    ASSERT_EQ(circles.size(), 3u);
    // 22.4 as a 16-bit float carries it (ten bits after the point: 22 +
    // 25 / 64), so that a client that joins late reads the same circle.
    const float expected[3][3] = {{0.0f, -32.0f, 35.0f}, {64.0f, 0.0f, 22.390625f}, {-64.0f, 0.0f, 22.390625f}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(circles[i]->offset.x, expected[i][0]) << i;
        EXPECT_EQ(circles[i]->offset.y, expected[i][1]) << i;
        EXPECT_EQ(circles[i]->radius, expected[i][2]) << i;
    }
    EXPECT_EQ(killAndCompare(game, {bird}), "");
}

// Killing one of two birds clears every egg in flight, also the other
// bird's, on every machine; the killer scores, the loot drops, and the
// client sees the explosion, hears it and the dying cry, and shakes.
TEST_F(ZorbelBossTest, DeathClearsEveryEnemyShotAndExplodes)
{
    EnemyWorld game(1);
    game.play(-350.0f);
    game.cullAgainstTheScreen();
    std::vector<ZorbelBoss2*> pair = bossWave<ZorbelBoss2>(game, {-200.0f, 200.0f});
    NetRole& server = *game.world.server;
    NetRole& client = *game.world.clients[0];
    ASSERT_TRUE(game.world.runUntil([&] { return eggsOn(game, server).size() >= 4; }, 10.0));
    std::vector<int32_t> inFlight;
    for (Egg* egg : eggsOn(game, server))
        inFlight.push_back(egg->objectUID);
    const int32_t killed = pair[0]->objectUID;
    game.hit(pair[0], 1000000);
    EXPECT_TRUE(eggsOn(game, server).empty());
    ASSERT_TRUE(game.world.runUntil([&] { return !game.on<ZorbelBoss2>(client, killed); }, 5.0));
    for (int32_t uid : inFlight)
        EXPECT_TRUE(game.goneEverywhere(uid)) << "egg " << uid << ", also the other bird's";
    EXPECT_EQ(game.world.player(0)->score, 100000);
    EXPECT_EQ(sounds(game, u"explosionBoss"), 1);
    EXPECT_EQ(sounds(game, u"zorbBossDie"), 1);
    EXPECT_EQ(game.world.controller(client)->shakes, 1);
    EXPECT_EQ(countOf<FlareSparks>(game, client, WorldController::LAYER_TOP_EFFECTS), 1);
    EXPECT_EQ(countOf<FlareSparks>(game, server, WorldController::LAYER_TOP_EFFECTS), 0);
    // A gift, foods 8, 7 and 6, one mixed and five plain.
    EXPECT_EQ(countOf<CollectibleFood>(game, server, WorldController::LAYER_PICKUP), 9);
    EXPECT_EQ(countOf<CollectibleGift>(game, server, WorldController::LAYER_PICKUP), 1);
    EXPECT_NE(game.on<ZorbelBoss2>(client, pair[1]->objectUID), nullptr) << "the other bird flies on";
    game.hit(pair[1], 1000000);
    EXPECT_EQ(game.world.settle(), "");
    EXPECT_EQ(game.world.controller(client)->shakes, 2);
}

// A fight over a bad line, with the client drawing from the global
// generator as it pleases and a second client joining in the middle: four
// small birds roaming and dropping eggs, shot at and killed one by one.
// Every machine ends with the same world.
TEST_F(ZorbelBossTest, AFightOnABadLineEndsTheSameEverywhere)
{
    EnemyWorld game(1, kLossyLine);
    game.world.extraClientDraws = 3;
    game.play(-380.0f);
    game.cullAgainstTheScreen();
    std::vector<ZorbelBoss3*> birds = bossWave<ZorbelBoss3>(game, {-300.0f, -100.0f, 100.0f, 300.0f});
    game.world.frames(300);
    game.world.addClient();
    ASSERT_TRUE(game.world.runUntil([&] { return game.world.allJoined(); }, 60.0));
    // The eggs keep falling while the birds live: the machines are compared
    // once the last bird's death has cleared them.
    for (ZorbelBoss3* bird : birds) {
        for (int i = 0; i < 5; ++i) {
            game.hit(bird, 2000);
            game.world.frames(15);
        }
        game.hit(bird, 1000000);
        game.world.frames(50);
    }
    EXPECT_EQ(game.world.settle(60.0), "");
    for (NetRole* role : game.world.roles()) {
        EXPECT_EQ(countOf<ZorbelBoss3>(game, *role, WorldController::LAYER_ENEMY), 0);
        EXPECT_TRUE(eggsOn(game, *role).empty());
    }
}

// The big bird's fight, recorded by the client over a lossy line from its
// start, plays back on a fresh client to the bird's death: the same world
// and score, and the cry, the death and the shakes once more.
TEST_F(ZorbelBossTest, ARecordedFightPlaysBackToTheBirdsDeath)
{
    TemporaryFolder folder;
    const std::u16string recording = folder.wideFile("fight.net");
    EnemyWorld game(1, LineConditions{0.2, 0.1, 0.05});
    game.world.clients[0]->startRecording(recording);
    game.play(-350.0f);
    game.cullAgainstTheScreen();
    ZorbelBoss1* bird = bossWave<ZorbelBoss1>(game, {0.0f})[0];
    const int32_t uid = bird->objectUID;
    game.world.frames(300);
    for (int i = 0; i < 5; ++i) {
        game.hit(bird, 2000);
        game.world.frames(15);
    }
    game.hit(bird, 1000000);
    EXPECT_EQ(game.world.settle(60.0), "");
    LockstepClient& client = *game.world.clients[0];
    ASSERT_EQ(game.on<ZorbelBoss1>(client, uid), nullptr);
    const int32_t score = game.world.player(0, &client)->score;
    EXPECT_GT(score, 0);
    const int32_t shakes = game.world.controller(client)->shakes;
    ASSERT_EQ(sounds(game, u"zorbBossCry"), 1);
    ASSERT_EQ(sounds(game, u"zorbBossDie"), 1);
    client.stopRecording();
    const std::vector<std::u16string> shown = shownBy(game.world.presentation, client.hostUID);
    const size_t shownSoFar = shownCount(game.world.presentation, client.hostUID);

    ASSERT_TRUE(game.world.playBack(recording));
    NetRole& viewer = *game.world.playback;
    EXPECT_EQ(game.world.compareRoles(client, viewer, "playback: "), "");
    // The viewer plays as the recorded player and shows again what it showed.
    // The bird plucks at most once a half second on the running clock, and
    // a playback that falls behind the recorded pace spreads the hits: a
    // pluck may sound once more in a row, so repeats in a row count once.
    const auto withoutRepeats = [](std::vector<std::u16string> lines) {
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
        return lines;
    };
    EXPECT_EQ(withoutRepeats(shownBy(game.world.presentation, client.hostUID, shownSoFar)), withoutRepeats(shown));
    EXPECT_EQ(game.on<ZorbelBoss1>(viewer, uid), nullptr);
    EXPECT_EQ(game.world.player(0, &viewer)->score, score);
    EXPECT_EQ(game.world.controller(viewer)->shakes, shakes);
    EXPECT_EQ(sounds(game, u"zorbBossCry"), 2);
    EXPECT_EQ(sounds(game, u"zorbBossDie"), 2);
}

// What a peer sends: a construct call runs once per bird; the bird's own
// records read the enemy's layout and only for a big bird; a replicated
// bird keeps its phase within 0 to 1.
TEST_F(ZorbelBossTest, WhatAPeerSendsIsCheckedBeforeUse)
{
    EnemyWorld game(1);
    game.play(-350.0f);
    ZorbelBoss1* bird = bossWave<ZorbelBoss1>(game, {0.0f})[0];
    NetRole& client = *game.world.clients[0];
    ZorbelBoss1 fresh;
    ZorbelBossConstructCall call;
    call.target = &fresh;
    EXPECT_TRUE(call.acceptsReceived(client));
    call.target = game.on<ZorbelBoss1>(client, bird->objectUID);
    EXPECT_FALSE(call.acceptsReceived(client)) << "built already";
    ZorbelBoss1ConstructCall first;
    first.target = &fresh;
    EXPECT_TRUE(first.acceptsReceived(client));
    first.target = call.target;
    EXPECT_FALSE(first.acceptsReceived(client)) << "built already";

    Zorbel notABird;  // an enemy, but no big bird
    notABird.objectUID = 9;
    fresh.objectUID = 8;
    MapResolver resolver;
    resolver.objects = {{8u, &fresh}, {9u, &notABird}};
    EnemyAttackCall sent;
    sent.target = &fresh;
    sent.x = -12.5f;
    sent.y = 100.0f;
    sent.code = 0;
    Packet written;
    sent.serializeArgs(written);
    std::unique_ptr<Packet> reading = packetOf(usedBytes(written));
    reading->setObjectResolver(&resolver);
    ZorbelBossAttackCall own;
    own.serializeArgs(*reading);
    EXPECT_FALSE(reading->hasError());
    EXPECT_EQ(own.target, &fresh);
    EXPECT_EQ(own.x, -12.5f);
    EXPECT_EQ(own.y, 100.0f);
    sent.target = &notABird;
    Packet other;
    sent.serializeArgs(other);
    reading = packetOf(usedBytes(other));
    reading->setObjectResolver(&resolver);
    ZorbelBossAttackCall refused;
    refused.serializeArgs(*reading);
    EXPECT_TRUE(reading->hasError());
    EXPECT_EQ(refused.target, nullptr);
    fresh.objectUID = notABird.objectUID = -1;

    const struct {
        float phase, readPhase;
    } cases[] = {{0.25f, 0.25f}, {1.5f, 0.5f}, {-0.25f, 0.75f}, {60000.0f, 0.0f}, {0.999f, 2045.0f / 2048.0f}};
    for (const auto& c : cases)
        game.world.asRole(client, [&] {
            ZorbelBoss writer;
            writer.basePosition = {12.0f, 40.0f, 7.0f};
            writer.flapPhase = c.phase;
            Packet packet;
            writer.netReplicate(packet);
            packet.rewindToRead();
            ZorbelBoss reader;
            reader.netReplicate(packet);
            EXPECT_FALSE(packet.hasError());
            EXPECT_EQ(reader.basePosition.x, 12.0f);
            EXPECT_EQ(reader.basePosition.y, 40.0f);
            EXPECT_EQ(reader.basePosition.z, 0.0f);
            EXPECT_GE(reader.flapPhase, 0.0f);
            EXPECT_LT(reader.flapPhase, 1.0f);
            EXPECT_EQ(reader.flapPhase, c.readPhase) << c.phase;
        });
    EXPECT_EQ(killAndCompare(game, {bird}), "");
}

