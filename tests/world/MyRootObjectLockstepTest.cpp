// Whole scenarios on the lockstep harness: every machine must end with the
// same world, also on a bad line, with looks drawing from the global
// generator, and for a machine that joins in the middle.
#include "world/MyRootObject.h"

#include "support/LockstepWorld.h"

#include "media/KivInput.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Two ships play: one rams a target and dies, both collect pick-ups, the
// server pays bonuses, the second player pauses and the first closes it.
void playScenario(LockstepWorld& world, double patience)
{
    world.controls(0).pointerX = -100.0f;
    world.controls(1).pointerX = 100.0f;
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, patience));
    ASSERT_TRUE(world.runUntil([&] {
        return world.ship(0)->state == PlayerObject::STATE_PLAYING && !world.ship(0)->isShielded() &&
               world.ship(1)->state == PlayerObject::STATE_PLAYING && !world.ship(1)->isShielded();
    }, patience));
    for (int i = 0; i < 4; ++i)
        world.addPickup(i % 2 ? 100.0f : -100.0f, 0.0f, 8.0f, 25 * (i + 1));
    world.addTarget(-100.0f, 0.0f, 10.0f);
    world.asServer([&] {
        world.player(1)->giveBonus(PlayerInfo::BONUS_CLEAN_SWEEP, 10);
        world.player(1)->setFoodCount(50);
    });
    ASSERT_TRUE(world.runUntil([&] { return world.ship(0)->state == PlayerObject::STATE_DYING; }, patience));
    world.controls(1).newlyPressedKey = KivInput::kKeyEscape;
    ASSERT_TRUE(world.runUntil([&] { return world.serverRoot()->contextOverlay != nullptr; }, patience));
    world.controls(1).newlyPressedKey = 0;
    ASSERT_TRUE(world.runUntil([&] { return world.root(*world.clients[0])->contextOverlay != nullptr; }, patience));
    int32_t menu = world.serverRoot()->contextOverlay->objectUID;
    world.asRole(*world.clients[0], [&] { world.root(*world.clients[0])->requestCloseOverlay(menu); });
    ASSERT_TRUE(world.runUntil([&] { return world.serverRoot()->contextOverlay == nullptr; }, patience));
    world.frames(200);
}

}  // namespace

TEST(MyRootObjectLockstepTest, EveryMachineEndsWithTheSameWorld)
{
    LockstepWorld world(2);
    playScenario(world, 20.0);
    EXPECT_EQ(world.settle(), "");
    EXPECT_EQ(world.player(0)->lives, 4);
    EXPECT_EQ(world.player(1)->missiles, 1);
    EXPECT_GT(world.player(1)->score, 500);
}

TEST(MyRootObjectLockstepTest, GlobalDrawsOnTheClientsChangeNothing)
{
    LockstepWorld world(2);
    world.extraClientDraws = 3;
    playScenario(world, 20.0);
    EXPECT_EQ(world.settle(), "");
}

TEST(MyRootObjectLockstepTest, AMachineThatJoinsInTheMiddleAgrees)
{
    LockstepWorld world(2);
    playScenario(world, 20.0);
    world.addClient();
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 20.0));
    EXPECT_EQ(world.settle(), "");
    // The newcomer's world works on: its ship enters and plays.
    ASSERT_TRUE(world.runUntil([&] {
        return world.ship(2, world.clients[2].get())->state == PlayerObject::STATE_PLAYING;
    }, 10.0));
    EXPECT_EQ(world.settle(), "");
}

TEST(MyRootObjectLockstepTest, TheWorldAgreesOverALossyLine)
{
    // 30 % of the datagrams lost, 200 +- 100 ms late.
    LockstepWorld world(2, NetRole::GAME_LOCAL, kLossyLine);
    playScenario(world, 60.0);
    EXPECT_EQ(world.settle(60.0), "");
}

// The comparer itself: each kind of split it must see.
TEST(MyRootObjectLockstepTest, TheComparerSeesASplitWorld)
{
    LockstepWorld world(1);
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 20.0));
    ASSERT_EQ(world.settle(), "");
    NetRole& client = *world.clients[0];
    struct Case {
        const char* name;
        std::function<void()> split;
        std::function<void()> mend;
        const char* expected;
    };
    PlayerInfo* player = world.player(0, &client);
    PlayerObject* ship = world.ship(0, &client);
    NetRandom saved = client.random;
    const Case cases[] = {
        {"lives", [&] { player->lives += 1; }, [&] { player->lives -= 1; }, "player counters"},
        {"state", [&] { ship->state += 1; }, [&] { ship->state -= 1; }, "state"},
        {"position", [&] { ship->position.x += 3.0f; }, [&] { ship->position.x -= 3.0f; }, "position"},
        {"random", [&] { client.random.seed(12345); }, [&] { client.random = saved; }, "network random"},
        {"next UID", [&] { client.nextObjectUID++; }, [&] { client.nextObjectUID--; }, "next UID"},
    };
    for (const Case& c : cases) {
        c.split();
        EXPECT_NE(world.compare().find(c.expected), std::string::npos) << c.name;
        c.mend();
        EXPECT_EQ(world.compare(), "") << c.name;
    }
}

// A caller may leave out the places of objects whose copies stand apart by
// design: only those places, never their other fields nor other objects'.
TEST(MyRootObjectLockstepTest, AComparerLeavesOutOnlyThePlacesItIsTold)
{
    LockstepWorld world(1);
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 20.0));
    StandInTarget* target = world.addTarget(-100.0f, 0.0f, 10.0f);
    ASSERT_EQ(world.settle(), "");
    NetRole& client = *world.clients[0];
    PlayerObject* ship = world.ship(0, &client);
    auto* copy = dynamic_cast<GameObject*>(client.findObject(uint32_t(target->objectUID)));
    ASSERT_NE(copy, nullptr);
    world.placeLeftOut = [&](KivBase* onServer) { return onServer == world.ship(0); };
    struct Case {
        const char* name;
        std::function<void(float)> move;
        const char* expected;  // empty when the comparer must see no split
    };
    const Case cases[] = {
        {"the ship's place", [&](float by) { ship->position.x += by; }, ""},
        {"the ship's state", [&](float by) { ship->state += int32_t(by); }, "state"},
        {"another object's place", [&](float by) { copy->position.x += by; }, "position"},
    };
    for (const Case& c : cases) {
        c.move(3.0f);
        if (*c.expected)
            EXPECT_NE(world.compare().find(c.expected), std::string::npos) << c.name;
        else
            EXPECT_EQ(world.compare(), "") << c.name;
        c.move(-3.0f);
        EXPECT_EQ(world.compare(), "") << c.name;
    }
}
