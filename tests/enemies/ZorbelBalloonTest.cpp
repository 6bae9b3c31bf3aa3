// The balloon bird: each kill pops a balloon (the last deflates), then the
// bird falls and can be shot down for good; an overwhelming hit kills it at
// once; stages from a peer are checked before they pick a picture.
#include "enemies/ZorbelBalloon.h"

#include "EnemyWorld.h"

#include "core/ChildIterator.h"
#include "core/Packet.h"
#include "enemies/ZorbelBalloonConstructCall.h"
#include "enemies/ZorbelBalloonSetStageCall.h"
#include "weapons/CollectibleFood.h"
#include "world/AttachNode.h"
#include "world/HitCircle.h"
#include "world/LinearMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

ZorbelBalloon* hangBalloon(EnemyWorld& game, int32_t stage, float x = 0.0f, float y = 100.0f)
{
    ZorbelBalloon* bird = game.spawn<ZorbelBalloon>([&](ZorbelBalloon& made) {
        made.construct(stage);
        made.attachNode()->setPlacement({x, y, 0.0f}, 0.0f, 0.0f);
    });
    EXPECT_TRUE(game.everywhere(bird->objectUID));
    return bird;
}

// The frequency factors of the balloon sounds the client played, in order.
std::vector<std::pair<std::u16string, float>> balloonSounds(EnemyWorld& game)
{
    std::vector<std::pair<std::u16string, float>> played;
    for (const auto& [name, factor] : game.world.presentation.pitches[game.world.hostOf(0)])
        if (name.starts_with(u"balloon"))
            played.emplace_back(name, factor);
    return played;
}

bool foodOfTypeZeroDropped(EnemyWorld& game)
{
    for (ChildIterator walk(game.world.controller(*game.world.server)->layer(WorldController::LAYER_PICKUP));
         !walk.done(); walk.next())
        if (auto* food = dynamic_cast<CollectibleFood*>(static_cast<KivBase*>(walk.current())))
            if (food->type == 0)
                return true;
    return false;
}

}  // namespace

// From stage 0: four pops, each higher, one deflate, then the falling bird's
// real kill with points and a food of type 0.
TEST(ZorbelBalloonTest, SixKillsFromTheFullBunch)
{
    EnemyWorld game(1);
    game.play(-300.0f);
    ZorbelBalloon* bird = hangBalloon(game, 0);
    const int32_t uid = bird->objectUID;
    EXPECT_EQ(bird->firstCircle()->radius, 16.0f);
    EXPECT_EQ(bird->firstCircle()->offset.y, -30.0f);
    for (int32_t kill = 1; kill <= 5; ++kill) {
        EXPECT_EQ(bird->hitPoints, 100);
        game.hit(bird, 100);
        EXPECT_EQ(bird->stage, kill);
        EXPECT_FALSE(bird->bDead);
        game.world.frames(60);
    }
    EXPECT_EQ(game.world.player(0)->score, 0) << "no points for a balloon";
    for (NetRole* role : game.world.roles()) {
        auto* copy = game.on<ZorbelBalloon>(*role, uid);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->stage, 5);
        EXPECT_TRUE(copy->attachNode()->bRemoveOwnerWhenDone);
        EXPECT_NE(dynamic_cast<LinearMotion*>(copy->attachNode()->runningMotion()), nullptr);
        EXPECT_EQ(game.world.controller(*role)->statistics.enemiesKilled, 0);
    }
    const std::vector<std::pair<std::u16string, float>> expected = {
        {u"balloonPop", 0.75f}, {u"balloonPop", 1.0625f}, {u"balloonPop", 1.375f}, {u"balloonPop", 1.6875f}};
    std::vector<std::pair<std::u16string, float>> played = balloonSounds(game);
    ASSERT_EQ(played.size(), 5u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(played[i].first, expected[i].first);
        EXPECT_FLOAT_EQ(played[i].second, expected[i].second) << i;
    }
    EXPECT_EQ(played[4].first, u"balloonDeflate");
    EXPECT_GE(played[4].second, 1.0f);
    EXPECT_LE(played[4].second, 1.35f);
    game.hit(bird, 100);
    EXPECT_TRUE(bird->bDead);
    EXPECT_EQ(game.world.player(0)->score, 5000);
    EXPECT_TRUE(foodOfTypeZeroDropped(game));
    EXPECT_TRUE(game.world.runUntil([&] { return game.goneEverywhere(uid); }, 5.0));
    EXPECT_EQ(game.world.settle(), "");
    EXPECT_EQ(game.world.controller(*game.world.clients[0])->statistics.enemiesKilled, 1);
}

TEST(ZorbelBalloonTest, AnOverwhelmingHitKillsAtAnyStage)
{
    EnemyWorld game(1);
    game.play(-300.0f);
    ZorbelBalloon* bird = hangBalloon(game, 2);
    EXPECT_EQ(bird->stage, 2);
    game.hit(bird, 1099);  // leaves -999: a pop
    EXPECT_EQ(bird->stage, 3);
    game.hit(bird, 1100);  // leaves -1000: the end
    EXPECT_TRUE(bird->bDead);
    EXPECT_EQ(bird->stage, 3);
    EXPECT_EQ(game.world.player(0)->score, 5000);
    EXPECT_TRUE(foodOfTypeZeroDropped(game));
    EXPECT_EQ(game.world.settle(), "");
}

// Not shot down, the falling bird spins out at the bottom and goes without
// points, loot or a kill.
TEST(ZorbelBalloonTest, TheFallingBirdLeavesAtTheBottom)
{
    EnemyWorld game(1);
    game.play(-300.0f);
    ZorbelBalloon* bird = hangBalloon(game, 4, 100.0f, 0.0f);
    const int32_t uid = bird->objectUID;
    game.world.frames(50);
    EXPECT_LE(std::fabs(bird->rotation.z), 0.1f + 1e-6f) << "it swings while it hangs";
    game.hit(bird, 100);
    ASSERT_EQ(bird->stage, 5);
    const float spin = bird->rotation.z;
    game.world.frames(10);
    EXPECT_NEAR(bird->rotation.z - spin, 0.6f, 0.01f);
    float lowest = 0.0f;
    ASSERT_TRUE(game.world.runUntil([&] {
        if (!game.world.server->findObject(uint32_t(uid)))
            return true;
        lowest = bird->position.y;
        EXPECT_NEAR(bird->position.x, 100.0f, 0.5f) << "straight down";
        return false;
    }, 10.0));
    EXPECT_NEAR(lowest, -0.6f * 480.0f, 2.0f);
    EXPECT_TRUE(game.world.runUntil([&] { return game.goneEverywhere(uid); }, 5.0));
    EXPECT_EQ(game.world.settle(), "");
    for (NetRole* role : game.world.roles()) {
        EXPECT_EQ(game.world.controller(*role)->statistics.enemiesKilled, 0);
        EXPECT_EQ(game.countIn(*role, WorldController::LAYER_PICKUP), 0);
    }
    EXPECT_EQ(game.world.player(0)->score, 0);
}

// Stages a peer sends pick a picture and a table row: outside 0 to 5 they are
// refused, as is a starting stage the bird cannot hang at.
TEST(ZorbelBalloonTest, StagesFromAPeerAreCheckedBeforeUse)
{
    EnemyWorld game(1);
    game.play(-300.0f);
    ZorbelBalloon* bird = hangBalloon(game, 0);
    NetRole& client = *game.world.clients[0];
    auto* copy = game.on<ZorbelBalloon>(client, bird->objectUID);
    for (int32_t stage : {-1, 0, 5, 6, 1000}) {
        ZorbelBalloonSetStageCall record;
        record.target = copy;
        record.stage = stage;
        EXPECT_EQ(record.acceptsReceived(client), stage >= 0 && stage <= 5) << stage;
    }
    ZorbelBalloon fresh;
    for (int32_t stage : {-1, 0, 4, 5}) {
        ZorbelBalloonConstructCall record;
        record.target = &fresh;
        record.startingStage = stage;
        EXPECT_EQ(record.acceptsReceived(client), stage >= 0 && stage <= 4) << stage;
    }
    ZorbelBalloonConstructCall again;
    again.target = copy;
    again.startingStage = 0;
    EXPECT_FALSE(again.acceptsReceived(client)) << "the parts are built once";
    // A replicated stage outside the table is a read error (a bird of no
    // parts writes the same fields).
    for (int32_t stage : {3, 5, 6, -1}) {
        game.world.asRole(client, [&] {
            ZorbelBalloon writer;
            writer.stage = stage;
            Packet packet;
            writer.netReplicate(packet);
            packet.rewindToRead();
            ZorbelBalloon reader;
            reader.netReplicate(packet);
            EXPECT_EQ(packet.hasError(), stage < 0 || stage > 5) << stage;
            EXPECT_EQ(reader.stage, packet.hasError() ? 0 : stage) << stage;
        });
    }
}
