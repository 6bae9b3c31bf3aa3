// The group releaser: enemies handed over at once, held untouchable, and let
// into the group one by one at random intervals, in the order of hand-over.
#include "enemies/GroupReleaser.h"

#include "EnemyWorld.h"

#include "core/ChildIterator.h"
#include "world/AttachNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class GroupReleaserTest : public testing::Test {
protected:
    GroupReleaserTest() { nextTuning = Tuning{}; }

    // The server builds a releaser and hands it count enemies at once, as
    // the waves do.
    std::vector<TestEnemy*> makeReleaser(EnemyWorld& game, double countdown, double low, double high, int count)
    {
        std::vector<TestEnemy*> enemies;
        game.world.asServer([&] {
            releaser = new GroupReleaser;
            game.world.server->registerObject(releaser);
            releaser->construct(countdown, low, high);
            releaser->rpcNetPostReplicate();
            releaser->rpcNetOnInitialState();
            game.world.controller(*game.world.server)->layer(WorldController::LAYER_ENEMY)->rpcAddChild(releaser);
            enemies = handOver(game, count);
        });
        return enemies;
    }

    // Made and handed over as the server (the caller runs as it).
    std::vector<TestEnemy*> handOver(EnemyWorld& game, int count)
    {
        std::vector<TestEnemy*> enemies;
        for (int i = 0; i < count; ++i)
            enemies.push_back(game.makeTestEnemy<TestEnemy>(-200.0f + 80.0f * float(i), 100.0f, 10,
                                                            [&](TestEnemy* made) { releaser->holdMember(made); }));
        return enemies;
    }

    static int32_t count(KivBase* list) { return list ? list->countChildren() : -1; }

    GroupReleaser* releaser = nullptr;
};

}  // namespace

// Countdown 0, pauses of 1 to 3 s: the first enemy on the first server tick,
// then one every 1 to 3 s, in the order of hand-over.
TEST_F(GroupReleaserTest, ReleasesOneByOneAtIntervalsInHandOverOrder)
{
    EnemyWorld game(1);
    game.play(0.0f);
    std::vector<TestEnemy*> enemies = makeReleaser(game, 0.0, 1.0, 3.0, 5);
    std::vector<double> releasedAt;
    std::vector<KivBase*> order;
    double now = 0.0;
    EXPECT_EQ(count(releaser->heldMembers()), 5);
    for (TestEnemy* enemy : enemies)
        EXPECT_TRUE(enemy->bUntouchable);
    for (int frame = 0; frame < 1400 && order.size() < 5; ++frame) {
        game.world.frame();
        now += LockstepWorld::kFrame;
        for (TestEnemy* enemy : enemies)
            if (enemy->getParent() == releaser && std::find(order.begin(), order.end(), enemy) == order.end()) {
                order.push_back(enemy);
                releasedAt.push_back(now);
                EXPECT_FALSE(enemy->bUntouchable);
            }
    }
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order, std::vector<KivBase*>(enemies.begin(), enemies.end()));
    EXPECT_LE(releasedAt[0], 2.5 * LockstepWorld::kFrame) << "on the first server tick";
    for (size_t i = 1; i < releasedAt.size(); ++i) {
        EXPECT_GE(releasedAt[i] - releasedAt[i - 1], 1.0 - 1e-6) << i;
        EXPECT_LE(releasedAt[i] - releasedAt[i - 1], 3.0 + 1.5 * LockstepWorld::kFrame) << i;
    }
    EXPECT_EQ(game.world.settle(), "");
    for (TestEnemy* enemy : enemies) {
        auto* copy = game.on<TestEnemy>(*game.world.clients[0], enemy->objectUID);
        EXPECT_EQ(copy->getParent(), game.on<GroupReleaser>(*game.world.clients[0], releaser->objectUID));
        EXPECT_FALSE(copy->bUntouchable);
        EXPECT_EQ(copy->attachNode()->parent.pTarget, copy->getParent());
    }
}

// Held enemies cannot be hit on any machine, and the releaser lives on while
// it holds any, even once every released member is dead; then it ends.
TEST_F(GroupReleaserTest, HeldEnemiesAreUntouchableAndKeepTheReleaserAlive)
{
    EnemyWorld game(1);
    game.play(0.0f);
    std::vector<TestEnemy*> enemies = makeReleaser(game, 0.0, 100.0, 100.0, 3);
    const int32_t uid = releaser->objectUID;
    ASSERT_TRUE(game.world.runUntil([&] { return enemies[0]->getParent() == releaser; }, 1.0));
    game.world.settle();
    for (NetRole* role : game.world.roles())
        for (size_t i = 0; i < enemies.size(); ++i)
            EXPECT_EQ(game.on<TestEnemy>(*role, enemies[i]->objectUID)->bUntouchable, i > 0) << i;
    // A blast over everything takes only the released one.
    game.blast(100);
    for (size_t i = 0; i < enemies.size(); ++i)
        EXPECT_EQ(enemies[i]->hitPoints, i == 0 ? -90 : 10) << i;
    game.world.frames(100);
    EXPECT_FALSE(releaser->isEmpty());
    EXPECT_NE(game.world.server->findObject(uint32_t(uid)), nullptr) << "two enemies still held";
    EXPECT_EQ(count(releaser->heldMembers()), 2);
    EXPECT_EQ(game.world.settle(), "");
    // Released all at once now, and shot down: the releaser ends.
    game.world.asServer([&] {
        releaser->releaseCountdown = 0.0;
        releaser->releaseIntervalMin = releaser->releaseIntervalMax = 0.0;
    });
    ASSERT_TRUE(game.world.runUntil([&] { return count(releaser->heldMembers()) == 0; }, 1.0));
    game.hit(enemies[1], 100);
    game.hit(enemies[2], 100);
    EXPECT_TRUE(game.world.runUntil([&] { return game.goneEverywhere(uid); }, 5.0));
    EXPECT_EQ(game.world.settle(), "");
}

// Enemies handed over once the holder has run empty come out on the next
// server tick, not after a fresh pause.
TEST_F(GroupReleaserTest, EnemiesHandedOverLateComeOutOnTheNextTick)
{
    EnemyWorld game(1);
    game.play(0.0f);
    std::vector<TestEnemy*> first = makeReleaser(game, 0.0, 0.5, 0.5, 1);
    // Keep the releaser alive while empty between hand-overs.
    releaser->bEndWhenEmpty = false;
    ASSERT_TRUE(game.world.runUntil([&] { return first[0]->getParent() == releaser; }, 1.0));
    game.world.frames(200);  // the pause of 0.5 s has long run out
    std::vector<TestEnemy*> late;
    game.world.asServer([&] { late = handOver(game, 2); });
    game.world.frame();
    EXPECT_EQ(late[0]->getParent(), releaser) << "released on the next tick";
    EXPECT_EQ(late[1]->getParent(), releaser->heldMembers());
    EXPECT_EQ(count(releaser->heldMembers()), 1) << "then a fresh pause";
    EXPECT_EQ(game.world.settle(), "");
}

// The in-order bonus counts the deaths against the order of hand-over.
TEST_F(GroupReleaserTest, TheInOrderBonusFollowsTheHandOverOrder)
{
    EnemyWorld game(1);
    game.play(0.0f);
    std::vector<TestEnemy*> enemies = makeReleaser(game, 0.0, 0.0, 0.0, 4);
    ASSERT_TRUE(game.world.runUntil([&] { return count(releaser->heldMembers()) == 0; }, 1.0));
    EXPECT_EQ(releaser->countChildren(), 4) << "a minimum of 0 releases them all in one tick";
    for (TestEnemy* enemy : enemies) {
        game.hit(enemy, 100);
        game.world.frame();
    }
    EXPECT_EQ(releaser->killedInOrder, 4);
    EXPECT_TRUE(releaser->bInOrder);
    EXPECT_EQ(game.world.settle(), "");
    int notices = 0;
    for (const std::u16string& shown : game.world.presentation.of(game.world.hostOf(0), u"bonus"))
        notices += shown.starts_with(u"Pecking order");
    EXPECT_EQ(notices, 1);
}
