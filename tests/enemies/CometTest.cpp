// Comets: straight flight at a constant velocity, removal only once off the
// screen and moving away (a margin that grows with the comet), the kill with
// its points, coin and sparks, and the same comets on every machine.
#include "enemies/Comet.h"

#include "CraftWorld.h"

#include "app/GameConfiguration.h"
#include "core/ChildIterator.h"
#include "enemies/CometConstructCall.h"
#include "support/Angles.h"
#include "support/ChildrenOfClass.h"
#include "weapons/CollectibleCoin.h"
#include "world/EffectDetail.h"
#include "world/FlareSparks.h"
#include "world/HitCircle.h"
#include "world/PlayerInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

Comet* launchComet(CraftWorld& craft, float x, float y, float speed, float angle, float size)
{
    return craft.spawn<Comet>([&](Comet& comet) { comet.construct(x, y, speed, angle, size); });
}

}  // namespace

// The test sprite's corner lies hypot(50, 50) = 70.71 from its middle: a
// comet goes 2 x 70.71 x size beyond the right edge (x = 400) before it is
// removed, and none is removed while it comes in from outside.
TEST(CometTest, LeavesTwiceItsRadiusBeyondTheEdgeOnlyWhenMovingAway)
{
    const struct {
        float size;
        float removedBeyond;
    } cases[] = {{1.0f, 541.42f}, {2.0f, 682.84f}};
    for (const auto& test : cases) {
        CraftWorld craft(1);
        craft.play(0.0f, 0.0f, -220.0f);
        craft.cullAgainstTheScreen();
        const int32_t uid = launchComet(craft, -900.0f, 150.0f, 400.0f, 0.0f, test.size)->objectUID;
        ASSERT_TRUE(craft.everywhere(uid));
        float lastX = -900.0f;
        while (auto* comet = craft.on<Comet>(*craft.world.server, uid)) {
            lastX = comet->position.x;
            EXPECT_EQ(comet->hitPoints, 300);
            craft.world.frame();
            ASSERT_LT(lastX, 2000.0f);
        }
        // Its last place within the margin, 4 units a frame at 400 a second.
        EXPECT_LE(lastX, test.removedBeyond + 0.01f) << test.size;
        EXPECT_GT(lastX, test.removedBeyond - 4.01f) << test.size;
        ASSERT_TRUE(craft.world.runUntil([&] { return craft.goneEverywhere(uid); }, 5.0));
        EXPECT_EQ(craft.world.settle(), "");
    }
}

// Up, down, leftwards or across a corner: the same rule on whichever edge the
// comet leaves by, and nothing removed while the screen is still ahead.
TEST(CometTest, EveryEdgeCountsWhenTheCometMovesAwayFromIt)
{
    const struct {
        float x, y, angle;
    } flights[] = {
        {150.0f, -700.0f, kPi / 2.0f},   // up through the screen
        {150.0f, 700.0f, -kPi / 2.0f},   // down through it
        {700.0f, 150.0f, kPi},           // right to left
        {-500.0f, -700.0f, kPi / 4.0f},  // across a corner
    };
    for (const auto& flight : flights) {
        CraftWorld craft(1);
        craft.play(-350.0f, 0.0f, -220.0f);
        craft.cullAgainstTheScreen();
        const int32_t uid = launchComet(craft, flight.x, flight.y, 500.0f, flight.angle, 1.0f)->objectUID;
        bool bCrossed = false;
        for (int frame = 0; auto* comet = craft.on<Comet>(*craft.world.server, uid); ++frame) {
            bCrossed = bCrossed || (std::fabs(comet->position.x) < 400.0f && std::fabs(comet->position.y) < 240.0f);
            craft.world.frame();
            ASSERT_LT(frame, 1000);
        }
        EXPECT_TRUE(bCrossed) << flight.angle;
        ASSERT_TRUE(craft.world.runUntil([&] { return craft.goneEverywhere(uid); }, 5.0));
        EXPECT_EQ(craft.world.settle(), "");
    }
}

// Shot down: every machine counts the kill and the player's 1000 points, the
// server drops a coin, the client shows the sparks (half as many at detail
// 0) and cracks a rock sound at a raised pitch.
TEST(CometTest, AKillScoresDropsACoinAndSparksOnTheClient)
{
    for (int32_t detail : {1, 0}) {
        GameConfiguration configuration;
        configuration.detailLevel = detail;
        setEffectConfiguration(&configuration);
        CraftWorld craft(1);
        craft.play(0.0f);
        Comet* comet = launchComet(craft, 100.0f, 120.0f, 0.0f, 0.0f, 1.0f);
        const int32_t uid = comet->objectUID;
        ASSERT_TRUE(craft.everywhere(uid));
        for (NetRole* role : craft.world.roles()) {
            auto* copy = craft.on<Comet>(*role, uid);
            EXPECT_EQ(copy->hitPoints, 300);
            EXPECT_FLOAT_EQ(copy->firstCircle()->radius, 100.0f);
            EXPECT_EQ(copy->tail() != nullptr, !role->bIsServer);
        }
        craft.hit(comet, 300);
        ASSERT_TRUE(craft.world.runUntil([&] { return craft.goneEverywhere(uid); }, 5.0));
        // Before the coin can be picked up.
        for (NetRole* role : craft.world.roles()) {
            EXPECT_EQ(craft.world.player(0, role)->score, 1000);
            EXPECT_EQ(craft.world.controller(*role)->statistics.enemiesKilled, 1);
            EXPECT_EQ(countOfClass<CollectibleCoin>(craft.world.controller(*role)->layer(WorldController::LAYER_PICKUP)),
                      1);
        }
        NetRole& client = *craft.world.clients[0];
        KivBase* top = craft.world.controller(client)->layer(WorldController::LAYER_TOP_EFFECTS);
        ASSERT_EQ(countOfClass<FlareSparks>(top), 1);
        for (ChildIterator walk(top); !walk.done(); walk.next()) {
            if (auto* sparks = dynamic_cast<FlareSparks*>(walk.current())) {
                EXPECT_EQ(sparks->countChildren(), detail == 0 ? 10 : 20);
            }
        }
        const auto& pitches = craft.world.presentation.pitches[client.hostUID];
        int32_t cracks = 0;
        for (const auto& [name, factor] : pitches) {
            if (name.rfind(u"rock", 0) != 0)
                continue;
            cracks++;
            EXPECT_TRUE(name == u"rock1" || name == u"rock2" || name == u"rock3" || name == u"rock4");
            EXPECT_GE(factor, 1.5f);
            EXPECT_LT(factor, 2.0f);
        }
        EXPECT_EQ(cracks, 1);
        EXPECT_TRUE(craft.world.presentation.pitches[craft.world.server->hostUID].empty());
        EXPECT_EQ(craft.world.settle(), "");
        setEffectConfiguration(nullptr);
    }
}

// A record from a peer that would build a comet of no size is refused.
TEST(CometTest, AConstructRecordWithoutASizeIsRefused)
{
    CraftWorld craft(1);
    // A comet without parts yet: one that has them refuses any construct call.
    Comet fresh;
    for (float size : {0.0f, -1.0f, 0.5f}) {
        CometConstructCall record;
        record.target = &fresh;
        record.size = size;
        EXPECT_EQ(record.acceptsReceived(*craft.world.clients[0]), size > 0.0f) << size;
    }
    EXPECT_EQ(craft.world.settle(), "");
}

// Comets on a bad line, with the clients drawing looks as they please: the
// same comets everywhere, one of them shot down on the way.
TEST(CometTest, CometsAgreeOverALossyLine)
{
    CraftWorld craft(2, kLossyLine);
    craft.world.extraClientDraws = 3;
    craft.play(-200.0f, 200.0f, -220.0f);
    craft.cullAgainstTheScreen();
    std::vector<int32_t> comets;
    for (int i = 0; i < 6; ++i) {
        comets.push_back(launchComet(craft, -600.0f, -120.0f + 60.0f * float(i), 150.0f + 20.0f * float(i),
                                     0.1f * float(i), 0.5f + 0.1f * float(i))->objectUID);
        craft.world.frames(7);
    }
    EXPECT_TRUE(craft.eachSeenEverywhereUntilGone(comets, 60.0, [&](int32_t uid) {
        if (uid == comets[2])
            craft.hit(craft.on<Comet>(*craft.world.server, uid), 1000);
    }));
    EXPECT_EQ(craft.world.settle(60.0), "");
}

// A client that joins later gets the comets from their state: place,
// velocity and hit points, the one already hit too. (They fly along x at
// speeds a 16-bit float holds exactly, so that the places agree to the
// last digit while they move.)
TEST(CometTest, ALateJoinerHoldsTheCometsAsTheyAre)
{
    CraftWorld craft(1);
    craft.play(-300.0f);
    std::vector<int32_t> comets;
    for (int i = 0; i < 3; ++i)
        comets.push_back(launchComet(craft, 100.0f * float(i), 150.0f, 40.0f * float(i), 0.0f, 0.5f)->objectUID);
    craft.hit(craft.on<Comet>(*craft.world.server, comets[1]), 100);
    craft.world.frames(30);
    LockstepClient& late = craft.world.addClient();
    ASSERT_TRUE(craft.world.runUntil([&] { return craft.world.allJoined(); }, 30.0));
    for (int32_t uid : comets) {
        auto* onServer = craft.on<Comet>(*craft.world.server, uid);
        auto* copy = craft.on<Comet>(late, uid);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->hitPoints, onServer->hitPoints);
        EXPECT_NEAR(copy->velocity.x, onServer->velocity.x, 0.1f);
        EXPECT_NEAR(copy->velocity.y, onServer->velocity.y, 0.1f);
        EXPECT_NE(copy->tail(), nullptr);
    }
    EXPECT_EQ(craft.on<Comet>(late, comets[1])->hitPoints, 200);
    EXPECT_EQ(craft.world.settle(), "");
}

// Sizes, places, speeds and angles reach the clients as 16-bit floats; the
// server builds its own comet from the same rounded values, so a comet of an
// awkward size and angle has the same circle and flies the same line on
// every machine, to the last bit.
TEST(CometTest, EveryMachineBuildsFromTheSameRoundedValues)
{
    CraftWorld craft(1);
    craft.play(-300.0f, 0.0f, -220.0f);
    const int32_t uid = launchComet(craft, 10.1f, 150.3f, 33.3f, 1.4f, 0.35f)->objectUID;
    ASSERT_TRUE(craft.everywhere(uid));
    craft.world.frames(100);
    auto* onServer = craft.on<Comet>(*craft.world.server, uid);
    auto* copy = craft.onClient<Comet>(uid);
    EXPECT_NE(onServer->firstCircle()->radius, 35.0f);
    EXPECT_EQ(copy->firstCircle()->radius, onServer->firstCircle()->radius);
    EXPECT_EQ(copy->velocity.x, onServer->velocity.x);
    EXPECT_EQ(copy->velocity.y, onServer->velocity.y);
    EXPECT_EQ(craft.world.settle(), "");
}

// A peer's call may destroy a comet's children, its tail among them: the
// comet flies on without it.
TEST(CometTest, FliesOnWhenAPeerDestroysItsTail)
{
    CraftWorld craft(1);
    craft.play(-300.0f, 0.0f, -220.0f);
    const int32_t uid = launchComet(craft, 0.0f, 150.0f, 20.0f, 0.0f, 0.5f)->objectUID;
    ASSERT_TRUE(craft.everywhere(uid));
    Comet* copy = craft.onClient<Comet>(uid);
    ASSERT_NE(copy->tail(), nullptr);
    craft.world.asRole(*craft.world.clients[0], [&] { copy->destroyChildren(); });
    EXPECT_EQ(copy->tail(), nullptr);
    craft.world.frames(20);
    EXPECT_EQ(craft.world.settle(), "");
}
