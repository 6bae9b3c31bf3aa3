// Enemy groups: members that join in order, the in-order bonus, the end of
// the group, untouchable formations, and the same groups on every machine.
#include "enemies/EnemyGroup.h"

#include "EnemyWorld.h"

#include "core/ChildIterator.h"
#include "world/AttachNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class EnemyGroupTest : public testing::Test {
protected:
    EnemyGroupTest() { nextTuning = Tuning{}; }

    // The server builds a group and its members in one go, as the waves
    // do (an empty group would end on its first tick); configure runs on
    // the server's group first.
    std::vector<TestEnemy*> makeGroup(EnemyWorld& game, int count,
                                      const std::function<void(EnemyGroup&)>& configure = nullptr)
    {
        std::vector<TestEnemy*> members;
        game.world.asServer([&] {
            group = new EnemyGroup;
            game.world.server->registerObject(group);
            group->construct();
            group->rpcNetPostReplicate();
            group->rpcNetOnInitialState();
            game.world.controller(*game.world.server)->layer(WorldController::LAYER_ENEMY)->rpcAddChild(group);
            if (configure)
                configure(*group);
            for (int i = 0; i < count; ++i)
                members.push_back(game.makeTestEnemy<TestEnemy>(-200.0f + 80.0f * float(i), 100.0f, 10,
                                                                [&](TestEnemy* made) { group->rpcAddMember(made); }));
        });
        EXPECT_TRUE(game.everywhere(members.empty() ? group->objectUID : members.back()->objectUID));
        return members;
    }

    // The in-order bonus notices each client showed.
    EnemyGroup* group = nullptr;

    static int peckingOrderNotices(EnemyWorld& game, int client)
    {
        int count = 0;
        for (const std::u16string& shown : game.world.presentation.of(game.world.hostOf(client), u"bonus"))
            count += shown.starts_with(u"Pecking order");
        return count;
    }
};

}  // namespace

// Kills in the order of joining earn every player the bonus, with more than
// three of them; anything else earns nothing.
TEST_F(EnemyGroupTest, TheInOrderBonusNeedsMoreThanThreeKillsInJoiningOrder)
{
    struct Case {
        const char* what;
        int members;
        std::vector<int> killOrder;
        bool bOrderBonus;
        int32_t killedInOrder;
        bool bInOrder;
        bool bBonus;
    } cases[] = {
        {"five in order", 5, {0, 1, 2, 3, 4}, true, 5, true, true},
        {"four, the second first", 4, {1, 0, 2, 3}, true, 3, false, false},
        {"three in order", 3, {0, 1, 2}, true, 3, true, false},
        {"five in order without the bonus", 5, {0, 1, 2, 3, 4}, false, 5, true, false},
    };
    for (const Case& c : cases) {
        EnemyWorld game(2);
        game.play(-200.0f, 200.0f);
        std::vector<TestEnemy*> members =
            makeGroup(game, c.members, [&](EnemyGroup& made) { made.bOrderBonus = c.bOrderBonus; });
        const int32_t uid = group->objectUID;
        for (int index : c.killOrder) {
            game.hit(members[size_t(index)], 100);
            game.world.frame();
        }
        EXPECT_EQ(group->killedInOrder, c.killedInOrder) << c.what;
        EXPECT_EQ(group->bInOrder, c.bInOrder) << c.what;
        EXPECT_TRUE(game.world.runUntil([&] { return game.goneEverywhere(uid); }, 5.0)) << c.what;
        EXPECT_EQ(game.world.settle(), "") << c.what;
        for (int client = 0; client < 2; ++client)
            EXPECT_EQ(peckingOrderNotices(game, client), c.bBonus ? 1 : 0) << c.what << ", client " << client;
        EXPECT_EQ(game.world.player(1)->score, game.world.player(1, game.world.clients[1].get())->score);
        for (NetRole* role : game.world.roles()) {
            EXPECT_EQ(game.world.controller(*role)->statistics.enemiesSpawned, c.members) << "the group never counts";
            EXPECT_EQ(game.world.controller(*role)->statistics.enemiesKilled, int32_t(c.killOrder.size()));
        }
    }
}

// A dead member stays the first child until the group's walk deletes it: a
// second member killed in the same body counts as out of order.
TEST_F(EnemyGroupTest, TwoMembersKilledInOneBodyBreakTheOrder)
{
    EnemyWorld game(1);
    game.play(0.0f);
    std::vector<TestEnemy*> members = makeGroup(game, 5);
    game.world.asServer([&] {
        EnemyTestHitCall call;
        call.target = members[0];
        call.attacker = game.world.ship(0);
        call.damage = 100;
        call.circle = members[0]->firstCircle();
        call.second = members[1];
        call.secondCircle = members[1]->firstCircle();
        call.callRemote();
    });
    EXPECT_EQ(group->killedInOrder, 1);
    EXPECT_FALSE(group->bInOrder);
    EXPECT_EQ(game.world.settle(), "");
}

// A group that does not end when empty lives on until its own motion is over.
TEST_F(EnemyGroupTest, WithoutEndingWhenEmptyItWaitsForTheEndOfItsMotion)
{
    EnemyWorld game(1);
    game.play(0.0f);
    std::vector<TestEnemy*> members = makeGroup(game, 2, [](EnemyGroup& made) { made.bEndWhenEmpty = false; });
    const int32_t uid = group->objectUID;
    for (TestEnemy* member : members)
        game.hit(member, 100);
    game.world.frames(100);
    EXPECT_NE(game.world.server->findObject(uint32_t(uid)), nullptr);
    EXPECT_TRUE(group->isEmpty());
    game.world.asServer([&] { group->attachNode()->setRemoveOwnerWhenDone(true); });
    EXPECT_TRUE(game.world.runUntil([&] { return game.goneEverywhere(uid); }, 5.0));
    EXPECT_EQ(game.world.settle(), "");
}

// Members follow the group's moves: their attach nodes name the group, and
// the group's placement comes from its own node on every machine.
TEST_F(EnemyGroupTest, MembersJoinInOrderAndFollowTheGroupEverywhere)
{
    EnemyWorld game(2);
    game.play(-200.0f, 200.0f);
    std::vector<TestEnemy*> members = makeGroup(game, 3);
    game.world.asServer([&] { group->attachNode()->setPlacement({50.0f, 60.0f, 0.0f}, 0.5f, 1.0f); });
    game.world.frames(5);
    EXPECT_EQ(game.world.settle(), "");
    for (NetRole* role : game.world.roles()) {
        auto* copy = game.on<EnemyGroup>(*role, group->objectUID);
        EXPECT_NEAR(copy->position.x, 50.0f, 0.1f);
        EXPECT_NEAR(copy->position.y, 60.0f, 0.1f);
        EXPECT_NEAR(copy->rotation.z, 0.5f, 0.01f);
        EXPECT_EQ(copy->attachNode()->attachFactor, 1.0f);
        std::vector<int32_t> order;
        for (ChildIterator walk(copy); !walk.done(); walk.next())
            order.push_back(static_cast<KivBase*>(walk.current())->objectUID);
        EXPECT_EQ(order, (std::vector<int32_t>{members[0]->objectUID, members[1]->objectUID, members[2]->objectUID}));
        for (TestEnemy* member : members)
            EXPECT_EQ(game.on<TestEnemy>(*role, member->objectUID)->attachNode()->parent.pTarget, copy);
    }
}

// The whole formation turns untouchable at once, on every machine.
TEST_F(EnemyGroupTest, UntouchableReachesEveryMember)
{
    EnemyWorld game(1);
    game.play(0.0f);
    std::vector<TestEnemy*> members = makeGroup(game, 3);
    game.world.asServer([&] { group->rpcSetUntouchable(true); });
    EXPECT_EQ(game.world.settle(), "");
    for (NetRole* role : game.world.roles()) {
        EXPECT_TRUE(game.on<EnemyGroup>(*role, group->objectUID)->bUntouchable);
        for (TestEnemy* member : members)
            EXPECT_TRUE(game.on<TestEnemy>(*role, member->objectUID)->bUntouchable);
    }
}

// A client that joins while a group flies holds the same group and members.
TEST_F(EnemyGroupTest, ALateJoinerHoldsTheSameGroup)
{
    EnemyWorld game(1);
    game.play(0.0f);
    std::vector<TestEnemy*> members = makeGroup(game, 4);
    game.hit(members[0], 100);
    game.world.frames(10);
    game.world.addClient();
    ASSERT_TRUE(game.world.runUntil([&] { return game.world.allJoined(); }, 30.0));
    EXPECT_EQ(game.world.settle(), "");
    game.hit(members[1], 100);
    EXPECT_EQ(game.world.settle(), "");
    auto* late = game.on<EnemyGroup>(*game.world.clients[1], group->objectUID);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->countChildren(), 2);
}
