// The enemy base: the damage rule, the kill flow with its points, statistics
// and loot on the server and the same objects on every machine, the server's
// attack schedule, and the removal at the end of a motion.
#include "enemies/Enemy.h"

#include "EnemyWorld.h"

#include "app/ProfileData.h"
#include "core/ChildIterator.h"
#include "core/ExecutesOnClientScope.h"
#include "net/SpawnableClasses.h"
#include "weapons/CollectibleAtom.h"
#include "weapons/CollectibleCoin.h"
#include "weapons/CollectibleFood.h"
#include "weapons/CollectibleGift.h"
#include "world/AttachNode.h"
#include "world/WorldProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// An enemy that breaks into a part on every machine as it dies, as a boss's
// crack does.
class BreakingEnemy : public TestEnemy {
public:
    KIV_DECLARE_CLASS()
    void onKilled(GameObject* killer) override
    {
        auto* part = new GameObject;
        NetRole::current()->registerObject(part);
        WorldController::current()->layer(WorldController::LAYER_ENEMY)->rpcAddChild(part);
        TestEnemy::onKilled(killer);
    }
};

}  // namespace

KIV_REGISTER_GAME_CLASS(BreakingEnemy, TestEnemy, RuntimeClass::nameToClassID(u"BreakingEnemy"))
KIV_SPAWNABLE(BreakingEnemy)

namespace {

class EnemyTest : public testing::Test {
protected:
    EnemyTest() { nextTuning = Tuning{}; }
    ~EnemyTest() override { nextTuning = Tuning{}; }

    template <class T = TestEnemy>
    T* spawnAt(EnemyWorld& game, float x, float y, int32_t hitPoints)
    {
        return game.spawnTestEnemy<T>(x, y, hitPoints);
    }

    template <class T = TestEnemy>
    T* copyOn(EnemyWorld& game, NetRole& role, const Enemy* enemy)
    {
        return game.on<T>(role, enemy->objectUID);
    }

    // The kinds of the pick-ups in the pick-up layer of a role, by class.
    static std::vector<std::string> pickups(EnemyWorld& game, NetRole& role)
    {
        std::vector<std::string> kinds;
        for (ChildIterator walk(game.world.controller(role)->layer(WorldController::LAYER_PICKUP)); !walk.done();
             walk.next()) {
            auto* object = static_cast<KivBase*>(walk.current());
            if (auto* food = dynamic_cast<CollectibleFood*>(object))
                kinds.push_back("food" + std::to_string(food->type));
            else if (auto* coin = dynamic_cast<CollectibleCoin*>(object))
                kinds.push_back("coin" + std::to_string(coin->type));
            else if (dynamic_cast<CollectibleAtom*>(object))
                kinds.push_back("atom");
            else if (auto* gift = dynamic_cast<CollectibleGift*>(object))
                kinds.push_back("gift" + std::to_string(gift->type));
            else
                kinds.push_back("other");
        }
        return kinds;
    }
};

}  // namespace

// The damage rule, in single precision and truncated; values by hand.
TEST_F(EnemyTest, DamageFollowsTheMultipliersTheDifficultyAndThePlayers)
{
    struct Case {
        int32_t amount;
        float multiplier;
        bool bImmune, bResisted, bWeak;
        int32_t difficulty, players;
        int32_t dealt;
    } cases[] = {
        {100, 1.0f, false, false, false, 0, 1, 100},
        {100, 1.0f, false, false, false, 2, 2, 22},    // 100 / 3 / 1.5 = 22.2
        {100, 1.0f, false, true, false, 0, 1, 85},
        {100, 1.0f, false, false, true, 0, 1, 125},
        {100, 1.0f, false, true, true, 0, 1, 106},     // 100 x 0.85 x 1.25 = 106.25
        {100, 1.0f, true, false, true, 0, 1, 0},       // immune beats weak
        {100, 0.5f, false, false, false, 1, 1, 25},    // 50 / 2
        {100, 1.0f, false, false, false, 0, 3, 50},    // / (1 + 0.5 x 2)
        {100, 1.0f, false, false, false, 0, 4, 40},    // / 2.5
        {7, 1.0f, false, false, false, 1, 1, 3},       // 3.5 truncated
        {10000, 1.0f, false, false, false, 2, 4, 1333},  // 3333.33 / 2.5 = 1333.33
        {1, 1.0f, false, false, false, 2, 1, 0},       // a third of a point
        {2000000000, 1000.0f, false, false, false, 0, 1, std::numeric_limits<int32_t>::max()},
        {100, std::numeric_limits<float>::quiet_NaN(), false, false, false, 0, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Enemy::damageDealt(c.amount, c.multiplier, c.bImmune, c.bResisted, c.bWeak, c.difficulty, c.players),
                  c.dealt)
            << c.amount << " x " << c.multiplier << " on difficulty " << c.difficulty << " with " << c.players;
}

// A 500 hit on 40 hit points with two players (333 dealt): 40 counts as damage dealt, the points go to
// the shooter's player on every machine, the enemy is removed everywhere and
// a second shot in the same frame changes nothing.
TEST_F(EnemyTest, AKillCreditsTheShooterOnceAndCountsOnEveryMachine)
{
    EnemyWorld game(2);
    game.play(-200.0f, 200.0f);
    TestEnemy* enemy = spawnAt(game, 0.0f, 100.0f, 40);
    const int32_t uid = enemy->objectUID;
    game.hit(enemy, 500);
    EXPECT_EQ(enemy->hitPoints, -293);
    EXPECT_TRUE(enemy->bDead);
    game.hit(enemy, 500);
    EXPECT_EQ(enemy->hitPoints, -293) << "a dead enemy takes no more hits";
    ASSERT_TRUE(game.world.runUntil([&] { return game.goneEverywhere(uid); }, 10.0));
    EXPECT_EQ(game.world.settle(), "");
    for (NetRole* role : game.world.roles()) {
        const GameStatistics& counters = game.world.controller(*role)->statistics;
        EXPECT_EQ(counters.enemiesSpawned, 1);
        EXPECT_EQ(counters.enemiesKilled, 1);
        EXPECT_EQ(counters.hitPointsSpawned, 40);
        EXPECT_EQ(counters.damageDealt, 40);
        EXPECT_EQ(game.world.player(0, role)->score, 1000);
        EXPECT_EQ(game.world.player(1, role)->score, 0);
    }
}

// Damage is divided by the players of the replicated list on every machine.
TEST_F(EnemyTest, EveryMachineDealsTheSameScaledDamage)
{
    EnemyWorld game(2);
    game.play(-200.0f, 200.0f);
    TestEnemy* enemy = spawnAt(game, 0.0f, 100.0f, 1000);
    game.hit(enemy, 100);  // 100 / 1.5 = 66
    game.hit(enemy, 7);    // 7 / 1.5 = 4
    EXPECT_EQ(enemy->hitPoints, 1000 - 66 - 4);
    EXPECT_EQ(game.world.settle(), "");
    for (NetRole* role : game.world.roles())
        EXPECT_EQ(copyOn(game, *role, enemy)->hitPoints, 930);
}

// A kill by a shot nobody owns scores for nobody.
TEST_F(EnemyTest, AnOwnerlessKillerScoresNothing)
{
    EnemyWorld game(1);
    game.play(0.0f);
    TestEnemy* enemy = spawnAt(game, 0.0f, 100.0f, 10);
    TestEnemy* bystander = spawnAt(game, 100.0f, 100.0f, 10);
    game.hit(enemy, 50, 2, bystander);
    EXPECT_EQ(game.world.settle(), "");
    for (NetRole* role : game.world.roles()) {
        EXPECT_EQ(game.world.player(0, role)->score, 0);
        EXPECT_EQ(game.world.controller(*role)->statistics.enemiesKilled, 1);
    }
}

// Attacks come in bursts of three 0.2 s apart, then the pause (here exactly
// one second), from the server's schedule, with code 0; every machine runs them.
TEST_F(EnemyTest, AttacksComeInBurstsAfterPauses)
{
    nextTuning.intervalMin = nextTuning.intervalMax = 1.0;
    nextTuning.perBurst = 3;
    nextTuning.spacing = 0.2;
    EnemyWorld game(1);
    game.play(0.0f);
    TestEnemy* enemy = spawnAt(game, 0.0f, 100.0f, 100);
    const double first = enemy->lastTick;
    game.world.frames(300);
    const std::vector<double>& times = enemy->attackTimes;
    ASSERT_GE(times.size(), 6u);
    EXPECT_NEAR(times[0] - first, 1.0, 0.025);
    const double gaps[] = {0.2, 0.2, 1.0, 0.2, 0.2};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(times[i + 1] - times[i], gaps[i], 0.015) << "gap " << i;
    for (int32_t code : enemy->codes)
        EXPECT_EQ(code, 0);
    EXPECT_EQ(game.world.settle(), "");
    const size_t made = enemy->attackTimes.size();
    EXPECT_EQ(copyOn(game, *game.world.clients[0], enemy)->attackTimes.size(), made);
}

TEST_F(EnemyTest, TheFirstAttackWaitsForTheInitialDelay)
{
    nextTuning.intervalMin = 5.0;
    nextTuning.intervalMax = 9.0;
    nextTuning.initialDelay = 0.5;
    EnemyWorld game(1);
    game.play(0.0f);
    TestEnemy* enemy = spawnAt(game, 0.0f, 100.0f, 100);
    const double first = enemy->lastTick;
    game.world.frames(100);
    ASSERT_EQ(enemy->attackTimes.size(), 1u);
    EXPECT_NEAR(enemy->attackTimes[0] - first, 0.5, 0.025);
}

TEST_F(EnemyTest, NoLowerIntervalMeansNoAttacksWhateverElseIsSet)
{
    nextTuning.intervalMax = 1.0;
    nextTuning.initialDelay = 0.1;
    nextTuning.perBurst = 3;
    nextTuning.spacing = 0.2;
    EnemyWorld game(1);
    game.play(0.0f);
    TestEnemy* enemy = spawnAt(game, 0.0f, 100.0f, 100);
    game.world.frames(300);
    EXPECT_TRUE(enemy->attackTimes.empty());
    EXPECT_EQ(enemy->nextActionTime, 0.0);
}

// Loot: the table rolled on the server, the pick-ups the same on every machine.
TEST_F(EnemyTest, LootOfTheTableDropsIntoThePickupLayerEverywhere)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> sure;  // kinds rolled for sure, with counts
        int32_t powerupsBefore;
        std::vector<std::string> dropped;
    } cases[] = {
        {"food of type 0", {{Enemy::LOOT_FOOD0, 1}}, 0, {"food0"}},
        {"three big coins", {{Enemy::LOOT_COIN_BIG, 3}}, 0, {"coin2", "coin2", "coin2"}},
        {"food 8, 7 and 6", {{Enemy::LOOT_FOOD8, 1}, {Enemy::LOOT_FOOD7, 1}, {Enemy::LOOT_FOOD6, 1}}, 0,
         {"food8", "food7", "food6"}},
        {"an atom shuts out food 1", {{Enemy::LOOT_ATOM, 1}, {Enemy::LOOT_FOOD1, 1}}, 0, {"atom"}},
        {"no atom once a power-up is out for the one player, and still no food 1",
         {{Enemy::LOOT_ATOM, 1}, {Enemy::LOOT_FOOD1, 1}},
         1,
         {}},
        {"no gift once two power-ups are out", {{Enemy::LOOT_GIFT, 1}, {Enemy::LOOT_COIN_BIG, 1}}, 2, {"coin2"}},
        {"nothing for kind 3", {{Enemy::LOOT_NONE, 1}, {Enemy::LOOT_FOOD0, 1}}, 0, {"food0"}},
        {"a count of 0 still shuts out the later exclusive kinds", {{Enemy::LOOT_ATOM, 0}, {Enemy::LOOT_FOOD1, 1}}, 0,
         {}},
    };
    for (const Case& c : cases) {
        nextTuning = Tuning{};
        for (auto [kind, count] : c.sure) {
            nextTuning.probability[size_t(kind)] = 1.0f;
            nextTuning.count[size_t(kind)] = count;
        }
        EnemyWorld game(1);
        game.play(0.0f);
        TestEnemy* enemy = spawnAt(game, 0.0f, 100.0f, 10);
        game.world.controller(*game.world.server)->statistics.powerupsSpawned = c.powerupsBefore;
        game.hit(enemy, 100);
        EXPECT_EQ(pickups(game, *game.world.server), c.dropped) << c.what;
        NetRole& client = *game.world.clients[0];
        EXPECT_TRUE(game.world.runUntil([&] { return pickups(game, client) == c.dropped; }, 1.0)) << c.what;
        EXPECT_EQ(game.world.settle(), "") << c.what;
    }
}

// Gifts hold a weapon up to the planet's highest type.
TEST_F(EnemyTest, GiftsHoldNoWeaponAboveThePlanetsTop)
{
    nextTuning.probability[Enemy::LOOT_GIFT] = 1.0f;
    nextTuning.count[Enemy::LOOT_GIFT] = 1;
    EnemyWorld game(1);
    game.play(0.0f);
    int32_t highest = -1;
    for (int i = 0; i < 24; ++i) {
        TestEnemy* enemy = spawnAt(game, -300.0f + 25.0f * float(i), 100.0f, 10);
        game.world.controller(*game.world.server)->statistics.powerupsSpawned = 0;
        game.hit(enemy, 100);
    }
    for (ChildIterator walk(game.world.controller(*game.world.server)->layer(WorldController::LAYER_PICKUP));
         !walk.done(); walk.next())
        highest = std::max(highest, static_cast<CollectibleGift*>(walk.current())->type);
    EXPECT_EQ(highest, 2) << "planet 0: default, neutron or laser";
    EXPECT_EQ(game.world.settle(), "");
}

// What the enemy carries is what it drops, and then no random loot.
TEST_F(EnemyTest, CarriedObjectsDropInsteadOfRandomLoot)
{
    nextTuning.probability[Enemy::LOOT_FOOD0] = 1.0f;
    nextTuning.count[Enemy::LOOT_FOOD0] = 1;
    EnemyWorld game(1);
    game.play(0.0f);
    TestEnemy* enemy = spawnAt(game, 0.0f, 100.0f, 10);
    game.world.asServer([&] {
        auto* coin = new CollectibleCoin;
        game.world.server->registerObject(coin);
        coin->launch(1, 0.0f, 100.0f);
        coin->rpcNetPostReplicate();
        coin->rpcNetOnInitialState();
        enemy->addLoot(coin);
    });
    EXPECT_EQ(game.world.settle(), "");
    EXPECT_EQ(copyOn(game, *game.world.clients[0], enemy)->lootHolder()->countChildren(), 1);
    game.hit(enemy, 100);
    const std::vector<std::string> coin{"coin1"};
    EXPECT_EQ(pickups(game, *game.world.server), coin);
    EXPECT_TRUE(game.world.runUntil([&] { return pickups(game, *game.world.clients[0]) == coin; }, 1.0));
    EXPECT_EQ(game.world.settle(), "");
}

// One body kills an enemy with loot and then one that breaks apart on every
// machine: the loot waits for the body's end, so the ids stay equal.
TEST_F(EnemyTest, LootInsideABodyKeepsTheIdsOfLaterPartsEqual)
{
    nextTuning.probability[Enemy::LOOT_FOOD0] = 1.0f;
    nextTuning.count[Enemy::LOOT_FOOD0] = 2;
    EnemyWorld game(1);
    game.play(0.0f);
    TestEnemy* looted = spawnAt(game, -50.0f, 100.0f, 10);
    BreakingEnemy* breaking = spawnAt<BreakingEnemy>(game, 50.0f, 100.0f, 10);
    // What a blast does: one body, every target hit in turn.
    game.world.asServer([&] {
        EnemyTestHitCall call;
        call.target = looted;
        call.attacker = game.world.ship(0);
        call.damage = 100;
        call.circle = looted->firstCircle();
        call.second = breaking;
        call.secondCircle = breaking->firstCircle();
        call.callRemote();
    });
    EXPECT_TRUE(breaking->bDead);
    EXPECT_EQ(pickups(game, *game.world.server).size(), 4u);
    EXPECT_TRUE(game.world.runUntil([&] { return pickups(game, *game.world.clients[0]).size() == 4u; }, 1.0));
    EXPECT_EQ(game.world.settle(), "");
}

// An enemy at the end of a motion that removes its owner leaves everywhere
// without points, loot or a kill.
TEST_F(EnemyTest, LeavingAtTheEndOfItsMotionGivesNothing)
{
    nextTuning.probability[Enemy::LOOT_FOOD0] = 1.0f;
    nextTuning.count[Enemy::LOOT_FOOD0] = 1;
    EnemyWorld game(1);
    game.play(0.0f);
    TestEnemy* enemy = spawnAt(game, 0.0f, 100.0f, 10);
    const int32_t uid = enemy->objectUID;
    game.world.asServer([&] { enemy->attachNode()->setRemoveOwnerWhenDone(true); });
    ASSERT_TRUE(game.world.runUntil([&] { return game.goneEverywhere(uid); }, 10.0));
    EXPECT_EQ(game.world.settle(), "");
    for (NetRole* role : game.world.roles()) {
        EXPECT_EQ(game.world.controller(*role)->statistics.enemiesKilled, 0);
        EXPECT_EQ(game.world.player(0, role)->score, 0);
        EXPECT_EQ(game.countIn(*role, WorldController::LAYER_PICKUP), 0);
    }
}

// With the damage indicator on in a local game, the client shows the damage
// of each hit that dealt any; the server shows nothing.
TEST_F(EnemyTest, TheDamageIndicatorShowsEachHitOnTheClient)
{
    for (bool bIndicator : {true, false}) {
        ProfileData profile;
        profile.unlockableSetting[Enemy::kDamageIndicatorOption] = bIndicator ? 1 : 0;
        WorldProfile::setCurrent(&profile);
        EnemyWorld game(1);
        game.play(0.0f);
        TestEnemy* enemy = spawnAt(game, 0.0f, 100.0f, 1000);
        game.hit(enemy, 22);
        game.hit(enemy, 0);
        game.hit(enemy, 7, 2);
        EXPECT_EQ(game.world.settle(), "");
        const std::vector<std::u16string> expected =
            bIndicator ? std::vector<std::u16string>{u"-22", u"-7"} : std::vector<std::u16string>{};
        EXPECT_EQ(game.world.presentation.of(game.world.hostOf(0), u"floating"), expected);
        WorldProfile::setCurrent(nullptr);
    }
}
