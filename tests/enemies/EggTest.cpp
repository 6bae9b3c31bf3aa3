// Eggs: straight flight, the first ship circle swept through, removal off
// screen without a crack, and cracks on the ground at heights that differ
// from egg to egg, shown on the clients.
#include "enemies/Egg.h"

#include "EnemyWorld.h"

#include "support/Angles.h"
#include "world/EggBreak.h"
#include "world/HitCircle.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

Egg* layEgg(EnemyWorld& game, float x, float y, float angle, float speed)
{
    return game.fire<Egg>([&](Egg& egg) { egg.launch(x, y, angle, speed, true, false); },
                          WorldController::LAYER_ENEMY_SHOT);
}

int eggBreaks(EnemyWorld& game)
{
    int count = 0;
    KivBase* low = game.world.controller(*game.world.clients[0])->layer(WorldController::LAYER_LOW_EFFECTS);
    for (BasicLink* child = low->pFirstChild; child; child = child->pNext)
        count += dynamic_cast<EggBreak*>(static_cast<KivBase*>(child)) != nullptr;
    return count;
}

}  // namespace

TEST(EggTest, FliesStraightAndLeavesTheScreenSidewaysWithoutACrack)
{
    EnemyWorld game(1);
    game.play(0.0f);
    game.cullAgainstTheScreen();
    Egg* egg = layEgg(game, 300.0f, 50.0f, 0.0f, 200.0f);
    const int32_t uid = egg->objectUID;
    EXPECT_FLOAT_EQ(egg->velocity.x, 200.0f);
    EXPECT_NEAR(egg->velocity.y, 0.0f, 1e-4f);
    game.world.frames(10);
    EXPECT_NEAR(egg->position.x, 320.0f, 0.01f);
    ASSERT_TRUE(game.world.runUntil([&] { return game.goneEverywhere(uid); }, 5.0));
    EXPECT_EQ(eggBreaks(game), 0);
    EXPECT_EQ(game.sounds(u"eggBreakSound"), 0);
    EXPECT_EQ(game.world.settle(), "");
}

// Each egg has its own ground between -226 and -210; the crack shows on the
// client with its sound.
TEST(EggTest, CracksOnTheGroundAtHeightsOfItsOwn)
{
    EnemyWorld game(1);
    game.play(-350.0f, 0.0f, 200.0f);  // the ship out of the way, high up
    std::map<int32_t, Egg*> eggs;
    for (int i = 0; i < 10; ++i) {
        Egg* egg = layEgg(game, -250.0f + 50.0f * float(i), 0.0f, kHeadingDown, 100.0f);
        eggs[egg->objectUID] = egg;
        EXPECT_GE(egg->groundOffset, -16.0f);
        EXPECT_LT(egg->groundOffset, 0.0f);
    }
    // The lowest height each egg was seen at before it went: it cracked in
    // the next tick, one unit lower.
    std::map<int32_t, float> lowest;
    ASSERT_TRUE(game.world.runUntil([&] {
        bool bAnyLeft = false;
        for (auto [uid, egg] : eggs)
            if (game.world.server->findObject(uint32_t(uid))) {
                lowest[uid] = egg->position.y;
                bAnyLeft = true;
            }
        return !bAnyLeft;
    }, 5.0));
    std::set<float> heights;
    for (auto [uid, y] : lowest) {
        EXPECT_LT(y - 1.0f, -210.0f + 0.01f);
        EXPECT_GE(y - 1.0f, -227.0f);
        heights.insert(y);
    }
    EXPECT_GT(heights.size(), 1u);
    EXPECT_TRUE(game.world.runUntil([&] { return eggBreaks(game) == 10; }, 2.0));
    EXPECT_EQ(game.sounds(u"eggBreakSound"), 10);
    EXPECT_EQ(game.world.settle(), "");
}

// Two ship circles at one place: only the first in the list is hit.
TEST(EggTest, HitsOnlyTheFirstShipCircleItSweepsThrough)
{
    EnemyWorld game(1);
    game.play(-350.0f);
    StandInTarget* first = game.addShipLike(100.0f, 0.0f, 20.0f);
    StandInTarget* second = game.addShipLike(100.0f, 0.0f, 20.0f);
    const int32_t uid = layEgg(game, 100.0f, 100.0f, kHeadingDown, 200.0f)->objectUID;
    ASSERT_TRUE(game.world.runUntil([&] { return game.goneEverywhere(uid); }, 5.0));
    EXPECT_EQ(first->hits, 1);
    EXPECT_EQ(first->lastAmount, 1);
    EXPECT_EQ(first->lastKind, 0);
    EXPECT_EQ(second->hits, 0);
    EXPECT_EQ(eggBreaks(game), 0) << "an egg that hits does not crack";
    EXPECT_EQ(game.world.settle(), "");
}

TEST(EggTest, PassesUntouchableShipsAndDisabledCircles)
{
    EnemyWorld game(1);
    game.play(-350.0f);
    StandInTarget* untouchable = game.addShipLike(0.0f, 0.0f, 20.0f);
    StandInTarget* disabled = game.addShipLike(100.0f, 0.0f, 20.0f);
    game.world.asServer([&] {
        untouchable->rpcSetUntouchable(true);
        disabled->firstCircle()->rpcSetEnabled(false);
    });
    const int32_t a = layEgg(game, 0.0f, 100.0f, kHeadingDown, 200.0f)->objectUID;
    const int32_t b = layEgg(game, 100.0f, 100.0f, kHeadingDown, 200.0f)->objectUID;
    ASSERT_TRUE(game.world.runUntil([&] { return game.goneEverywhere(a) && game.goneEverywhere(b); }, 5.0));
    EXPECT_EQ(untouchable->hits, 0);
    EXPECT_EQ(disabled->hits, 0);
    EXPECT_EQ(eggBreaks(game), 2) << "both reach the ground";
    EXPECT_EQ(game.world.settle(), "");
}
