// The UFO bosses on the lockstep harness: each saucer's tuning and arms,
// the rhythm of its state machine (fly, aim, volleys, re-aims, and the next
// leg at once), the legs into the upper half with the arms swept to the
// bottom edge, each class's volley pattern, the spread of the egg guns, the
// damage rule, the ricochets and the death that takes the arms and every
// enemy shot; a late joiner and a client with a disturbed global generator
// agree.
#include "enemies/UfoBoss.h"

#include "EnemyWorld.h"

#include "app/GameConfiguration.h"
#include "core/ChildIterator.h"
#include "core/KivCore.h"
#include "core/Packet.h"
#include "enemies/Egg.h"
#include "enemies/Lasergun0.h"
#include "enemies/Lasergun1.h"
#include "enemies/Lasergun2.h"
#include "enemies/Lasergun4.h"
#include "enemies/UfoBoss1.h"
#include "enemies/UfoBoss2.h"
#include "enemies/UfoBoss3.h"
#include "enemies/UfoBoss4.h"
#include "support/PacketBytes.h"
#include "weapons/BulletPurpleBolt.h"
#include "weapons/CollectibleAtom.h"
#include "weapons/CollectibleCoin.h"
#include "weapons/TaperBeamRed.h"
#include "weapons/ThickLaser.h"
#include "world/AttachNode.h"
#include "world/EffectDetail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The state number and the volley count agree on every machine.
std::string compareUfoBosses(KivBase* onServer, KivBase* onClient)
{
    auto* a = dynamic_cast<UfoBoss*>(onServer);
    if (!a)
        return "";
    auto* b = static_cast<UfoBoss*>(onClient);
    if (a->state == b->state && a->volley == b->volley)
        return "";
    char text[128];
    std::snprintf(text, sizeof text, "UFO boss %d: state %d volley %d against state %d volley %d", a->objectUID,
                  a->state, a->volley, b->state, b->volley);
    return text;
}

// The comparer's report without the lines on positions: ids, classes,
// random state, hit points, states and volleys.
std::string discreteReport(const std::string& report)
{
    std::string kept;
    size_t start = 0;
    while (start < report.size()) {
        size_t end = report.find('\n', start);
        if (end == std::string::npos)
            end = report.size();
        const std::string line = report.substr(start, end - start);
        if (line.find(": position (") == std::string::npos && line.find(": node at (") == std::string::npos)
            kept += line + "\n";
        start = end + 1;
    }
    return kept;
}

// Frames until every machine agrees on all but the positions (or the
// seconds pass); the report, empty when they agree. Movers may run a few
// frames behind on a client while the stream is busy (see the disabled
// test below), so positions are checked where a test holds still.
std::string settleDiscrete(EnemyWorld& game, double seconds = 30.0)
{
    std::string report;
    game.world.runUntil([&] { return (report = discreteReport(game.world.compare())).empty(); }, seconds);
    return report;
}

class UfoBossTest : public testing::Test {
protected:
    UfoBossTest()
    {
        configuration.detailLevel = 1;
        setEffectConfiguration(&configuration);
    }
    ~UfoBossTest() override { setEffectConfiguration(nullptr); }

    template <class T>
    static T* makeBoss(EnemyWorld& game)
    {
        game.world.comparers.push_back(compareUfoBosses);
        T* boss = game.spawn<T>([](T& made) { made.construct(); });
        EXPECT_TRUE(game.everywhere(boss->objectUID));
        return boss;
    }

    // Each new shot in the server's enemy-shot layer by class name.
    struct ShotLog {
        std::set<int32_t> seen;
        std::map<std::string, int> byClass;
        std::vector<KivBase*> fresh;
        void look(EnemyWorld& game)
        {
            fresh.clear();
            for (ChildIterator walk(
                     game.world.controller(*game.world.server)->layer(WorldController::LAYER_ENEMY_SHOT));
                 !walk.done(); walk.next()) {
                auto* shot = static_cast<KivBase*>(walk.current());
                if (!seen.insert(shot->objectUID).second)
                    continue;
                fresh.push_back(shot);
                if (dynamic_cast<TaperBeamRed*>(shot))
                    byClass["beam"]++;
                else if (dynamic_cast<ThickLaser*>(shot))
                    byClass["laser"]++;
                else if (dynamic_cast<Egg*>(shot))
                    byClass["egg"]++;
                else if (dynamic_cast<BulletPurpleBolt*>(shot))
                    byClass["bolt"]++;
            }
        }
    };

    GameConfiguration configuration{};
};

struct ArmCase {
    const RuntimeClass* gunClass;
    float x;
    float y;
    float baseAngle;
    bool bLongArm;
};

struct BossCase {
    const char* name;
    std::function<UfoBoss*(EnemyWorld&)> make;
    int32_t points;
    int32_t hitPoints;
    std::vector<ArmCase> arms;
    // The arms' gun indices in the order they were made (their child order).
    std::vector<int32_t> made;
    // Seconds of a leg, after a volley, before a volley after a re-aim; volleys a stop.
    double leg;
    double afterVolley;
    double afterReaim;
    int volleys;
    std::map<std::string, int> shotsPerStop;
};

std::vector<BossCase> bossCases()
{
    const float q = 0.78539819f, h = 1.5707964f, tq = 2.3561945f, fq = 3.9269907f, sq = 5.4977870f;
    return {
        {"UfoBoss1", [](EnemyWorld& g) -> UfoBoss* { return g.spawn<UfoBoss1>([](UfoBoss1& b) { b.construct(); }); },
         25000, 20000,
         {{&Lasergun1::classRecord, 0, 0, h, true}, {&Lasergun0::classRecord, -20, -20, fq, false}, {&Lasergun0::classRecord, 20, -20, sq, false}},
         {1, 2, 0}, 4.0, 1.0, 0.5, 3, {{"beam", 2}, {"laser", 2}}},
        {"UfoBoss2", [](EnemyWorld& g) -> UfoBoss* { return g.spawn<UfoBoss2>([](UfoBoss2& b) { b.construct(); }); },
         100000, 80000,
         {{&Lasergun2::classRecord, -40, 0, tq, false}, {&Lasergun2::classRecord, -20, -20, fq, false}, {&Lasergun2::classRecord, 20, -20, sq, false},
          {&Lasergun2::classRecord, 40, 0, q, false}},
         {1, 2, 0, 3}, 1.0 / 0.3, 0.1, 0.4, 3, {{"egg", 12}}},
        {"UfoBoss3", [](EnemyWorld& g) -> UfoBoss* { return g.spawn<UfoBoss3>([](UfoBoss3& b) { b.construct(); }); },
         250000, 140000,
         {{&Lasergun1::classRecord, 0, 10, h, true}, {&Lasergun4::classRecord, -40, 0, tq, false}, {&Lasergun4::classRecord, -20, -20, fq, false},
          {&Lasergun4::classRecord, 20, -20, sq, false}, {&Lasergun4::classRecord, 40, 0, q, false}},
         {2, 3, 1, 4, 0}, 1.0 / 0.35, 0.1, 0.4, 2, {{"beam", 1}, {"bolt", 8}}},
        {"UfoBoss4", [](EnemyWorld& g) -> UfoBoss* { return g.spawn<UfoBoss4>([](UfoBoss4& b) { b.construct(); }); },
         500000, 180000,
         {{&Lasergun1::classRecord, -10, 10, h, true}, {&Lasergun0::classRecord, -40, 0, tq, true}, {&Lasergun2::classRecord, -20, -20, fq, false},
          {&Lasergun2::classRecord, 20, -20, sq, false}, {&Lasergun0::classRecord, 40, 0, q, true}, {&Lasergun1::classRecord, 10, 10, h, true}},
         {2, 3, 1, 4, 0, 5}, 2.5, 0.1, 0.1, 8, {{"beam", 2}, {"laser", 2}, {"egg", 8}}},
    };
}


}  // namespace

// Each saucer: its points, hit points, damage bits and loot; its arms'
// classes, roots, base angles and arm sprites in gun order, made in their
// order as the saucer's children; waiting above the screen; counted as
// spawned with each arm.
TEST_F(UfoBossTest, EachSaucerCarriesItsArms)
{
    for (const BossCase& c : bossCases()) {
        EnemyWorld game(1);
        game.play(0.0f);
        game.cullAgainstTheScreen();
        game.world.comparers.push_back(compareUfoBosses);
        const int32_t spawnedBefore = game.world.controller(*game.world.server)->statistics.enemiesSpawned;
        UfoBoss* boss = c.make(game);
        ASSERT_TRUE(game.everywhere(boss->objectUID));
        game.world.frames(5);
        for (NetRole* role : game.world.roles()) {
            auto* copy = game.on<UfoBoss>(*role, boss->objectUID);
            ASSERT_NE(copy, nullptr);
            SCOPED_TRACE(c.name);
            EXPECT_EQ(copy->hitPoints, c.hitPoints);
            EXPECT_EQ(copy->pointValue, c.points);
            EXPECT_EQ(copy->weaknessMask, 0x1Cu);
            EXPECT_EQ(copy->lootCount[Enemy::LOOT_COIN], 15);
            EXPECT_EQ(copy->lootCount[Enemy::LOOT_ATOM], 1);
            EXPECT_FALSE(copy->bEndWhenEmpty);
            EXPECT_NEAR(copy->position.y, 480.0f, 0.01f) << "half a screen above the top edge";
            ASSERT_EQ(copy->gunCount(), int32_t(c.arms.size()));
            for (size_t g = 0; g < c.arms.size(); ++g) {
                Tentacle* arm = copy->gun(int32_t(g));
                ASSERT_NE(arm, nullptr) << g;
                EXPECT_EQ(arm->getRuntimeClass(), c.arms[g].gunClass) << g;
                EXPECT_EQ(arm->attachNode()->localPosition.x, c.arms[g].x) << g;
                EXPECT_EQ(arm->attachNode()->localPosition.y, c.arms[g].y) << g;
                EXPECT_NEAR(arm->baseAngle, c.arms[g].baseAngle, 2e-3f) << "as a 16-bit float: " << g;
                EXPECT_EQ(arm->bArmVariant, c.arms[g].bLongArm) << g;
            }
            std::vector<KivBase*> children;
            for (ChildIterator walk(copy); !walk.done(); walk.next())
                children.push_back(static_cast<KivBase*>(walk.current()));
            ASSERT_EQ(children.size(), c.made.size());
            for (size_t i = 0; i < c.made.size(); ++i)
                EXPECT_EQ(children[i], copy->gun(c.made[i])) << "made " << i;
            int circles = 0;
            for (ChildIterator walk(&copy->components); !walk.done(); walk.next())
                circles++;
            EXPECT_EQ(circles, 3);
        }
        EXPECT_EQ(game.world.controller(*game.world.server)->statistics.enemiesSpawned,
                  spawnedBefore + 1 + int32_t(c.arms.size()));
        EXPECT_EQ(game.world.settle(), "");
    }
}

// The state machine's rhythm for each class through two stops: the first
// leg a second after construction, the first aim at the end of the leg, the
// first volley a second later, then volleys and re-aims at the class's
// spacing until the stop's volleys are done, and the next leg at once. Each
// stop fires the class's pattern of shots; every machine agrees after it.
TEST_F(UfoBossTest, EachSaucerKeepsItsRhythmAndVolleys)
{
    for (const BossCase& c : bossCases()) {
        EnemyWorld game(1);
        game.play(0.0f);
        game.cullAgainstTheScreen();
        game.world.comparers.push_back(compareUfoBosses);
        UfoBoss* boss = c.make(game);
        SCOPED_TRACE(c.name);
        // The expected changes: (state, seconds since the previous one).
        std::vector<std::pair<int32_t, double>> expected{{UfoBoss::STATE_FLY, 1.0}};
        for (int stop = 0; stop < 2; ++stop) {
            expected.push_back({UfoBoss::STATE_AIM, c.leg});
            expected.push_back({UfoBoss::STATE_FIRE, 1.0});
            for (int v = 1; v <= c.volleys; ++v) {
                expected.push_back({UfoBoss::STATE_REAIM, c.afterVolley});
                if (v < c.volleys)
                    expected.push_back({UfoBoss::STATE_FIRE, c.afterReaim});
            }
        }
        std::vector<std::pair<int32_t, double>> seen;
        ShotLog shots;
        std::vector<std::map<std::string, int>> perStop;
        double now = 0.0, last = 0.0;
        int32_t previous = boss->state;
        int32_t lastEntry = 0;
        while (seen.size() < expected.size() + 1 && now < 60.0) {
            game.world.frame();
            now += LockstepWorld::kFrame;
            shots.look(game);
            if (boss->state != previous || boss->volley != lastEntry) {
                // A re-aim that ends the stop passes on to the next leg in
                // the same entry: the state seen is the leg's.
                if (previous == UfoBoss::STATE_FIRE && boss->state == UfoBoss::STATE_FLY) {
                    seen.push_back({UfoBoss::STATE_REAIM, now - last});
                    seen.push_back({UfoBoss::STATE_FLY, 0.0});
                    perStop.push_back(shots.byClass);
                    shots.byClass.clear();
                } else {
                    seen.push_back({boss->state, now - last});
                }
                last = now;
                previous = boss->state;
                lastEntry = boss->volley;
            }
        }
        // The leg after the last re-aim of a stop begins with no delay.
        std::vector<std::pair<int32_t, double>> want{{UfoBoss::STATE_FLY, 1.0}};
        for (size_t i = 1; i < expected.size(); ++i) {
            want.push_back(expected[i]);
            if (expected[i].first == UfoBoss::STATE_REAIM &&
                (i + 1 == expected.size() || expected[i + 1].first == UfoBoss::STATE_AIM))
                want.push_back({UfoBoss::STATE_FLY, 0.0});
        }
        ASSERT_GE(seen.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(seen[i].first, want[i].first) << "change " << i;
            EXPECT_NEAR(seen[i].second, want[i].second + 0.005, 0.016) << "change " << i;
        }
        ASSERT_EQ(perStop.size(), 2u);
        EXPECT_EQ(perStop[0], c.shotsPerStop) << "the first stop";
        EXPECT_EQ(perStop[1], c.shotsPerStop) << "the second stop";
        EXPECT_EQ(settleDiscrete(game), "");
    }
}

// Legs end in the upper half: from 0.25 H to 0.4 H above the centre and
// within 0.375 W of the middle; while a leg runs every arm aims at the bottom
// edge, the left arms at one point of the left half and the right arms at
// one of the right half.
TEST_F(UfoBossTest, LegsStayInTheUpperHalfAndSweepTheArms)
{
    EnemyWorld game(1);
    game.play(0.0f);
    game.cullAgainstTheScreen();
    UfoBoss1* boss = makeBoss<UfoBoss1>(game);
    for (int leg = 0; leg < 3; ++leg) {
        ASSERT_TRUE(game.world.runUntil([&] { return boss->state == UfoBoss::STATE_FLY; }, 20.0));
        for (NetRole* role : game.world.roles()) {
            auto* copy = game.on<UfoBoss>(*role, boss->objectUID);
            ASSERT_TRUE(game.world.runUntil([&] { return copy->state == UfoBoss::STATE_FLY; }, 5.0));
            float leftX = 1.0f, rightX = -1.0f;
            for (int32_t g = 0; g < copy->gunCount(); ++g) {
                Tentacle* arm = copy->gun(g);
                EXPECT_EQ(arm->aimTarget.y, -240.0f);
                if (arm->attachNode()->localPosition.x < 0.0f) {
                    EXPECT_LE(arm->aimTarget.x, 0.0f);
                    EXPECT_GE(arm->aimTarget.x, -400.0f);
                    if (leftX <= 0.0f) {
                        EXPECT_EQ(arm->aimTarget.x, leftX) << "one point for the left arms";
                    }
                    leftX = arm->aimTarget.x;
                } else {
                    EXPECT_GE(arm->aimTarget.x, 0.0f);
                    EXPECT_LE(arm->aimTarget.x, 400.0f);
                    if (rightX >= 0.0f) {
                        EXPECT_EQ(arm->aimTarget.x, rightX) << "one point for the right arms";
                    }
                    rightX = arm->aimTarget.x;
                }
            }
        }
        ASSERT_TRUE(game.world.runUntil([&] { return boss->state == UfoBoss::STATE_AIM; }, 20.0));
        for (NetRole* role : game.world.roles()) {
            auto* copy = game.on<UfoBoss>(*role, boss->objectUID);
            ASSERT_TRUE(game.world.runUntil([&] { return copy->state == UfoBoss::STATE_AIM; }, 5.0));
            EXPECT_GE(copy->position.y, 120.0f - 0.5f) << "leg " << leg;
            EXPECT_LE(copy->position.y, 192.0f + 0.5f) << "leg " << leg;
            EXPECT_LE(std::fabs(copy->position.x), 300.0f + 0.5f) << "leg " << leg;
        }
        EXPECT_EQ(settleDiscrete(game), "");
    }
}

// The egg guns first aim at the player, then 50 and 100 further apart on
// each later volley: -100, -50, 50, 100 and then -200, -100, 100, 200.
TEST_F(UfoBossTest, TheEggGunsSpreadOnEachVolley)
{
    EnemyWorld game(1);
    game.play(0.0f);
    game.cullAgainstTheScreen();
    UfoBoss2* boss = makeBoss<UfoBoss2>(game);
    const Vec3 ship = game.world.ship(0)->position;
    const float spreads[3][4] = {{0, 0, 0, 0}, {-100, -50, 50, 100}, {-200, -100, 100, 200}};
    for (int32_t v = 0; v < 3; ++v) {
        ASSERT_TRUE(game.world.runUntil([&] {
            return boss->volley == v && (v == 0 ? boss->state == UfoBoss::STATE_AIM : boss->state == UfoBoss::STATE_REAIM);
        }, 20.0)) << v;
        for (int32_t g = 0; g < 4; ++g) {
            EXPECT_NEAR(boss->gun(g)->aimTarget.x, ship.x + spreads[v][g], 0.5f) << "volley " << v << " gun " << g;
            EXPECT_NEAR(boss->gun(g)->aimTarget.y, ship.y, 0.5f);
        }
    }
    EXPECT_EQ(settleDiscrete(game), "");
}

// The last saucer's egg guns alternate through the eight volleys: left with
// the first volley, then right, left, ..., ending with the right.
TEST_F(UfoBossTest, TheLastSaucersEggGunsAlternate)
{
    EnemyWorld game(1);
    game.play(0.0f);
    game.cullAgainstTheScreen();
    UfoBoss4* boss = makeBoss<UfoBoss4>(game);
    ShotLog shots;
    std::vector<int32_t> eggGuns;
    ASSERT_TRUE(game.world.runUntil([&] {
        shots.look(game);
        for (KivBase* shot : shots.fresh) {
            auto* egg = dynamic_cast<Egg*>(shot);
            if (!egg)
                continue;
            const Vec3 left = boss->gun(2)->position, right = boss->gun(3)->position;
            const float dl = std::hypot(egg->position.x - left.x, egg->position.y - left.y);
            const float dr = std::hypot(egg->position.x - right.x, egg->position.y - right.y);
            eggGuns.push_back(dl < dr ? 2 : 3);
        }
        return eggGuns.size() >= 8u;
    }, 30.0));
    EXPECT_EQ(eggGuns, (std::vector<int32_t>{2, 3, 2, 3, 2, 3, 2, 3}));
    EXPECT_EQ(settleDiscrete(game), "");
}

// Only the saucer's circles take damage: damage kinds 2 to 4 hit 1.25 times
// as hard, the arms take nothing. Two hits 0.3 s apart ricochet once; the
// killing hit rings none: the boss and its arms vanish everywhere with every
// enemy shot, the killer scores, the loot falls, the explosion sounds and
// the cameras shake on the client.
TEST_F(UfoBossTest, DiesAsOneWithItsArmsAndTheShots)
{
    EnemyWorld game(1);
    game.play(0.0f);
    game.cullAgainstTheScreen();
    UfoBoss1* boss = makeBoss<UfoBoss1>(game);
    ASSERT_TRUE(game.world.runUntil([&] { return boss->state == UfoBoss::STATE_FIRE; }, 20.0));
    game.world.frames(5);
    NetRole& server = *game.world.server;
    NetRole& client = *game.world.clients[0];
    ASSERT_GT(game.countIn(server, WorldController::LAYER_ENEMY_SHOT), 0);
    game.hit(boss, 100, 1 << 0);
    game.world.frames(30);
    EXPECT_EQ(boss->hitPoints, 20000 - 100);
    game.hit(boss, 100, 1 << 3);
    EXPECT_EQ(boss->hitPoints, 20000 - 100 - 125) << "a weakness";
    game.hit(boss->gun(0), 5000);
    EXPECT_EQ(boss->gun(0)->hitPoints, 0);
    EXPECT_EQ(settleDiscrete(game), "");
    int ricochets = 0;
    for (const char16_t* name : {u"ricochet1", u"ricochet2", u"ricochet3"})
        ricochets += game.sounds(name);
    EXPECT_EQ(ricochets, 1);

    std::vector<int32_t> parts{boss->objectUID};
    for (int32_t g = 0; g < boss->gunCount(); ++g)
        parts.push_back(boss->gun(g)->objectUID);
    const int32_t scoreBefore = game.world.player(0)->score;
    const int32_t killedBefore = game.world.controller(server)->statistics.enemiesKilled;
    game.world.frames(60);
    const int32_t shakesBefore = game.world.controller(client)->shakes;
    game.hit(boss, 100000);
    EXPECT_EQ(game.countIn(server, WorldController::LAYER_ENEMY_SHOT), 0) << "every enemy shot goes";
    int coins = 0, atoms = 0;
    for (ChildIterator walk(game.world.controller(server)->layer(WorldController::LAYER_PICKUP)); !walk.done();
         walk.next()) {
        coins += dynamic_cast<CollectibleCoin*>(static_cast<KivBase*>(walk.current())) != nullptr;
        atoms += dynamic_cast<CollectibleAtom*>(static_cast<KivBase*>(walk.current())) != nullptr;
    }
    EXPECT_EQ(coins, 15);
    EXPECT_EQ(atoms, 1);
    EXPECT_EQ(game.world.player(0)->score, scoreBefore + 25000);
    EXPECT_EQ(game.world.controller(server)->statistics.enemiesKilled, killedBefore + 1);
    ASSERT_TRUE(game.world.runUntil([&] {
        for (int32_t uid : parts)
            if (!game.goneEverywhere(uid))
                return false;
        return true;
    }, 10.0));
    EXPECT_EQ(settleDiscrete(game), "");
    EXPECT_EQ(game.countIn(client, WorldController::LAYER_ENEMY_SHOT), 0);
    int after = 0;
    for (const char16_t* name : {u"ricochet1", u"ricochet2", u"ricochet3"})
        after += game.sounds(name);
    EXPECT_EQ(after, 1) << "the killing hit rings no ricochet";
    EXPECT_EQ(game.sounds(u"explosionBoss"), 1);
    EXPECT_EQ(game.world.controller(client)->shakes, shakesBefore + 1);
    EXPECT_EQ(game.world.controller(server)->shakes, 0);
}

// While the saucers' shots crowd the stream a client may get a state change
// two or three frames late instead of one, so a saucer that never rests is
// never in the same place everywhere at once. What must hold is that the
// client flies the server's path: every frame its saucer stands where the
// server's stood in one of the last few frames, and once the saucer is shot
// down and everything settles the worlds are identical.
TEST_F(UfoBossTest, TheClientFliesTheServersPathAFewFramesBehind)
{
    constexpr size_t kFramesBehind = 4;
    EnemyWorld game(1);
    game.play(0.0f);
    game.cullAgainstTheScreen();
    UfoBoss2* boss = makeBoss<UfoBoss2>(game);
    NetRole& client = *game.world.clients[0];
    auto* copy = game.on<UfoBoss>(client, boss->objectUID);
    ASSERT_NE(copy, nullptr);
    std::deque<Vec3> recent;
    int moving = 0;
    for (int frame = 0; frame < 2000; ++frame) {
        game.world.frame();
        recent.push_front(boss->position);
        if (recent.size() > kFramesBehind + 1)
            recent.pop_back();
        if (recent.front().x != recent.back().x || recent.front().y != recent.back().y)
            ++moving;
        const bool bOnPath = std::any_of(recent.begin(), recent.end(), [&](const Vec3& at) {
            return nearOnWire(at.x, copy->position.x) && nearOnWire(at.y, copy->position.y);
        });
        ASSERT_TRUE(bOnPath) << "frame " << frame << ": client at (" << copy->position.x << ", "
                             << copy->position.y << "), server at (" << boss->position.x << ", "
                             << boss->position.y << ")";
    }
    EXPECT_GT(moving, 1000) << "the saucer flew most of the time";
    game.hit(boss, 100000);
    EXPECT_EQ(game.world.settle(), "");
}

// A saucer whose arms are all gone flies on and keeps its rhythm without
// them.
TEST_F(UfoBossTest, StaysWithoutItsArms)
{
    EnemyWorld game(1);
    game.play(0.0f);
    game.cullAgainstTheScreen();
    UfoBoss3* boss = makeBoss<UfoBoss3>(game);
    std::vector<int32_t> arms;
    for (int32_t g = 0; g < boss->gunCount(); ++g)
        arms.push_back(boss->gun(g)->objectUID);
    game.world.asServer([&] {
        for (int32_t g = 0; g < boss->gunCount(); ++g)
            boss->gun(g)->bDead = true;
    });
    ASSERT_TRUE(game.world.runUntil([&] {
        for (int32_t uid : arms)
            if (!game.goneEverywhere(uid))
                return false;
        return true;
    }, 10.0));
    ASSERT_TRUE(game.world.runUntil([&] { return boss->volley == 2 && boss->state == UfoBoss::STATE_FLY; }, 30.0));
    EXPECT_TRUE(game.everywhere(boss->objectUID));
    EXPECT_FALSE(boss->bDead);
    EXPECT_EQ(boss->gun(0), nullptr);
    EXPECT_EQ(settleDiscrete(game), "");
}

// A client that joins in the middle of a fight agrees, also through the
// stops and hits that follow and once the saucer is shot down; so does a
// client whose global generator is disturbed every frame.
TEST_F(UfoBossTest, LateJoinerAndDisturbedClientAgree)
{
    EnemyWorld game(1);
    game.world.extraClientDraws = 3;
    game.play(0.0f);
    game.cullAgainstTheScreen();
    UfoBoss4* boss = makeBoss<UfoBoss4>(game);
    ASSERT_TRUE(game.world.runUntil([&] { return boss->volley == 3; }, 30.0));
    game.world.addClient();
    ASSERT_TRUE(game.world.runUntil([&] { return game.world.allJoined(); }, 60.0));
    EXPECT_EQ(settleDiscrete(game, 60.0), "");
    ASSERT_TRUE(game.world.runUntil([&] { return boss->state == UfoBoss::STATE_AIM; }, 30.0));
    game.hit(boss, 1000, 1 << 2);
    ASSERT_TRUE(game.world.runUntil([&] { return boss->volley == 8; }, 30.0));
    EXPECT_EQ(settleDiscrete(game), "");
    for (NetRole* role : game.world.roles()) {
        auto* copy = game.on<UfoBoss>(*role, boss->objectUID);
        ASSERT_NE(copy, nullptr);
        for (int32_t g = 0; g < copy->gunCount(); ++g)
            EXPECT_NE(copy->gun(g), nullptr) << g;
    }
    const int32_t uid = boss->objectUID;
    game.hit(boss, 1000000);
    ASSERT_TRUE(game.world.runUntil([&] { return game.goneEverywhere(uid); }, 30.0));
    EXPECT_EQ(settleDiscrete(game, 60.0), "");
}

// A fight on a bad line (30 % loss, 200 +- 100 ms) with the client drawing
// from the global generator as it pleases: the states, volleys, hit points,
// ids and draws agree after a stop, and once the saucer is shot down the
// whole world agrees.
TEST_F(UfoBossTest, AFightOnABadLineEndsTheSameEverywhere)
{
    EnemyWorld game(1, kLossyLine);
    game.world.extraClientDraws = 3;
    game.play(0.0f);
    game.cullAgainstTheScreen();
    UfoBoss3* boss = makeBoss<UfoBoss3>(game);
    ASSERT_TRUE(game.world.runUntil([&] { return boss->volley == 2 && boss->state == UfoBoss::STATE_FLY; }, 30.0));
    game.hit(boss, 1000, 1 << 2);
    EXPECT_EQ(settleDiscrete(game), "");
    const int32_t uid = boss->objectUID;
    ASSERT_TRUE(game.world.runUntil([&] { return boss->state == UfoBoss::STATE_FIRE; }, 20.0));
    game.hit(boss, 1000000);
    ASSERT_TRUE(game.world.runUntil([&] { return game.goneEverywhere(uid); }, 30.0));
    EXPECT_EQ(settleDiscrete(game, 60.0), "");
}

// A state or volley count a peer sends out of range is a read error.
TEST_F(UfoBossTest, ReplicationRefusesStatesAndVolleysOutOfRange)
{
    EnemyWorld game(0);
    const struct {
        int32_t state;
        int32_t volley;
        bool bError;
    } cases[] = {{UfoBoss::STATE_REAIM, 3, false}, {5, 0, true}, {-1, 0, true}, {1, 4, true}, {1, -1, true}};
    for (const auto& c : cases) {
        UfoBoss1 sent;
        sent.state = c.state;
        sent.volley = c.volley;
        Packet written;
        sent.netReplicate(written);
        std::unique_ptr<Packet> reading = packetOf(usedBytes(written));
        MapResolver resolver;
        reading->setObjectResolver(&resolver);
        UfoBoss1 read;
        read.netReplicate(*reading);
        EXPECT_EQ(reading->hasError(), c.bError) << c.state << " " << c.volley;
        if (!c.bError) {
            EXPECT_EQ(read.state, c.state);
            EXPECT_EQ(read.volley, c.volley);
        }
    }
}

// With the enemies' debug view the saucer's body is drawn see-through.
TEST_F(UfoBossTest, TheDebugViewShowsTheBodySeeThrough)
{
    EnemyWorld game(0);
    UfoBoss1 plain;
    EXPECT_EQ(plain.body.color >> 24, 0xFFu);
    game.world.core.debugLevel |= Enemy::kDebugShowEnemies;
    UfoBoss1 debug;
    EXPECT_EQ(debug.body.color >> 24, 0x40u);
    game.world.core.debugLevel &= ~Enemy::kDebugShowEnemies;
}
