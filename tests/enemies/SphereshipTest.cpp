// The sphere ship: its glide into the screen, four-second hops to random
// places, a cross of four green beams each time it comes to rest, its
// rolling on the clients, ricochets, and its death.
#include "enemies/Sphereship.h"

#include "BossFight.h"

#include "enemies/EnemyAttackCall.h"
#include "enemies/SphereshipAttackCall.h"
#include "enemies/SphereshipConstructCall.h"
#include "support/Angles.h"
#include "support/ChildrenOfClass.h"
#include "support/PacketBytes.h"
#include "weapons/CollectibleAtom.h"
#include "weapons/TaperBeamGreen.h"
#include "world/AttachNode.h"
#include "world/BezierMotion.h"
#include "world/FlareSparks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

Sphereship* bringInSphereship(EnemyWorld& game)
{
    Sphereship* ship = game.spawn<Sphereship>([](Sphereship& made) { made.construct(); });
    EXPECT_TRUE(game.everywhere(ship->objectUID));
    return ship;
}

std::vector<TaperBeamGreen*> greenBeamsOn(EnemyWorld& game, NetRole& role)
{
    return childrenOfClass<TaperBeamGreen>(game.world.controller(role)->layer(WorldController::LAYER_ENEMY_SHOT));
}

// The server moves the ship along a straight line in the given seconds, in
// place of its own hops.
void steer(EnemyWorld& game, Sphereship* ship, const Vec3& from, const Vec3& to, float seconds)
{
    game.world.asServer([&] {
        AttachNode* node = ship->attachNode();
        node->clearMotions();
        auto* line = new BezierMotion;
        game.world.server->registerObject(line);
        line->setSpeed(1.0f / seconds, true);
        line->rpcNetPostReplicate();
        line->rpcNetOnInitialState();
        line->addPoint(from, {0.0f, 0.0f, 0.0f});
        line->addPoint(to, {0.0f, 0.0f, 0.0f});
        node->rpcAddChild(line);
    });
}

}  // namespace

// The glide from y = 360 to 120 takes 4 s; the first cross comes as it
// ends, then one every 4 s as each hop starts: four beams pointing right,
// up, left and down from the ship, an eighth of pi wide, a second long.
// Each hop ends within x +-300 and y -100 to 240. The client gets the same
// beams.
TEST(SphereshipTest, FiresACrossOfBeamsEveryFourSecondsAsItHops)
{
    EnemyWorld game(1);
    game.play(-380.0f);
    Sphereship* ship = bringInSphereship(game);
    EXPECT_EQ(ship->hitPoints, 100000);
    EXPECT_EQ(ship->calcPoints(), 75000);
    EXPECT_GT(ship->position.y, 300.0f) << "starts above the top edge";
    std::set<int32_t> seen;
    std::vector<double> crossTimes;
    std::vector<Vec3> hopEnds;
    double now = 0.0;
    for (int frame = 0; frame < 1250; ++frame) {
        game.world.frame();
        now += LockstepWorld::kFrame;
        std::vector<TaperBeamGreen*> fresh;
        for (TaperBeamGreen* beam : greenBeamsOn(game, *game.world.server))
            if (seen.insert(beam->objectUID).second)
                fresh.push_back(beam);
        if (fresh.empty())
            continue;
        crossTimes.push_back(now);
        ASSERT_EQ(fresh.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(std::remainder(fresh[i]->heading - float(i) * kPi / 2.0f, 2.0f * kPi), 0.0f, 1e-5f) << i;
            EXPECT_NEAR(fresh[i]->position.x, ship->position.x, 0.1f);
            EXPECT_NEAR(fresh[i]->position.y, ship->position.y, 0.1f);
            EXPECT_FLOAT_EQ(fresh[i]->maxWidth, kPi / 8.0f);
            EXPECT_EQ(fresh[i]->rate, 1.0);
            EXPECT_EQ(fresh[i]->emitter.pTarget, ship);
        }
        if (crossTimes.size() == 1) {
            EXPECT_NEAR(ship->position.x, 0.0f, 0.01f);
            EXPECT_NEAR(ship->position.y, 120.0f, 0.5f) << "the glide has ended";
        }
        auto* hop = dynamic_cast<BezierMotion*>(ship->attachNode()->runningMotion());
        ASSERT_NE(hop, nullptr) << "the next hop starts with the cross";
        Vec3 end;
        hopEnds.push_back(hop->path.evaluate(hop->path.totalLength, end));
    }
    ASSERT_EQ(crossTimes.size(), 3u);
    EXPECT_NEAR(crossTimes[0], 4.0, 0.05);
    EXPECT_NEAR(crossTimes[1] - crossTimes[0], 4.0, 0.03);
    EXPECT_NEAR(crossTimes[2] - crossTimes[1], 4.0, 0.03);
    for (const Vec3& end : hopEnds) {
        EXPECT_GE(end.x, -300.0f);
        EXPECT_LT(end.x, 300.0f);
        EXPECT_GE(end.y, -100.0f);
        EXPECT_LT(end.y, 240.0f);
    }
    ASSERT_TRUE(game.world.runUntil([&] { return greenBeamsOn(game, *game.world.clients[0]).size() == 4; }, 2.0));
    holdStill(game, ship);
    EXPECT_EQ(game.world.settle(), "");
}

// Moving right, the client's copy rolls faster by 0.05 rad/s every frame
// until 2 pi rad/s (clockwise); moving up leaves the rate as it is. The
// server's copy never turns.
TEST(SphereshipTest, RollsOnTheClientsAgainstItsHorizontalTravel)
{
    EnemyWorld game(1);
    game.play(-380.0f);
    Sphereship* ship = bringInSphereship(game);
    auto* copy = game.on<Sphereship>(*game.world.clients[0], ship->objectUID);
    ASSERT_NE(copy, nullptr);
    steer(game, ship, {0.0f, 200.0f, 0.0f}, {0.0f, 100.0f, 0.0f}, 3.0f);
    game.world.frames(50);
    EXPECT_NEAR(copy->spinRate, 0.0f, 1e-4f) << "straight down";
    steer(game, ship, {-300.0f, 0.0f, 0.0f}, {300.0f, 0.0f, 0.0f}, 30.0f);
    ASSERT_TRUE(game.world.runUntil([&] { return copy->spinRate < -0.01f; }, 1.0));
    const float first = copy->spinRate;
    game.world.frames(10);
    EXPECT_NEAR(copy->spinRate - first, -0.5f, 1e-4f) << "0.05 a frame";
    game.world.frames(200);
    EXPECT_FLOAT_EQ(copy->spinRate, -2.0f * kPi);
    const float turned = copy->rotation.z;
    game.world.frames(100);
    EXPECT_NEAR(copy->rotation.z - turned, -2.0f * kPi, 0.01f) << "a turn a second at the limit";
    EXPECT_EQ(ship->spinRate, 0.0f);
    EXPECT_EQ(ship->rotation.z, 0.0f);
    holdStill(game, ship);
    EXPECT_EQ(game.world.settle(), "");
}

// Two hits within half a second ring one ricochet; the kill scores 75000,
// drops the atom and on the client throws a magenta cloud, sparks and an
// explosion with a bang and a long shake. Its open beams end with it.
TEST(SphereshipTest, RicochetsAndDiesInALargeExplosion)
{
    EnemyWorld game(1);
    game.play(-380.0f);
    game.cullAgainstTheScreen();
    Sphereship* ship = bringInSphereship(game);
    const int32_t uid = ship->objectUID;
    NetRole& client = *game.world.clients[0];
    game.hit(ship, 100);
    game.world.frame();
    game.hit(ship, 100);
    game.world.frames(10);
    int ricochets = 0;
    for (const char16_t* name : {u"ricochet1", u"ricochet2", u"ricochet3"})
        ricochets += game.sounds(name);
    EXPECT_EQ(ricochets, 1);
    EXPECT_EQ(ship->hitPoints, 99800);
    ASSERT_TRUE(game.world.runUntil([&] { return !greenBeamsOn(game, *game.world.server).empty(); }, 5.0));
    game.world.frames(30);
    const size_t topBefore = game.countIn(client, WorldController::LAYER_TOP_EFFECTS);
    game.hit(ship, 99800);
    EXPECT_EQ(game.world.player(0)->score, 75000);
    EXPECT_EQ(childrenOfClass<CollectibleAtom>(game.layerOf(*game.world.server, WorldController::LAYER_PICKUP)).size(), 1u);
    ASSERT_TRUE(game.world.runUntil([&] { return !client.findObject(uint32_t(uid)); }, 3.0));
    EXPECT_EQ(size_t(game.countIn(client, WorldController::LAYER_TOP_EFFECTS)), topBefore + 3);
    EXPECT_EQ(childrenOfClass<FlareSparks>(game.layerOf(client, WorldController::LAYER_TOP_EFFECTS)).size(), 1u);
    EXPECT_EQ(game.sounds(u"explosionBoss"), 1);
    EXPECT_EQ(game.world.controller(client)->shakes, 1);
    game.world.frames(5);
    EXPECT_TRUE(greenBeamsOn(game, *game.world.server).empty()) << "the beams end with their ship";
    ricochets = 0;
    for (const char16_t* name : {u"ricochet1", u"ricochet2", u"ricochet3"})
        ricochets += game.sounds(name);
    EXPECT_EQ(ricochets, 1) << "the killing hit rings no ricochet";
    EXPECT_EQ(game.world.settle(), "");
}

// On a bad line (30 % loss, 200 +- 100 ms), a player who joins in the
// middle of the fight and a client drawing from the global generator as it
// pleases hold the same beams and hops.
TEST(SphereshipTest, ALateJoinerAgrees)
{
    EnemyWorld game(1, kLossyLine);
    game.world.extraClientDraws = 3;
    game.play(-380.0f);
    game.cullAgainstTheScreen();
    Sphereship* ship = bringInSphereship(game);
    game.world.frames(500);
    game.world.addClient();
    ASSERT_TRUE(game.world.runUntil([&] { return game.world.allJoined(); }, 60.0));
    std::set<int32_t> before;
    for (TaperBeamGreen* beam : greenBeamsOn(game, *game.world.server))
        before.insert(beam->objectUID);
    std::vector<int32_t> cross;
    ASSERT_TRUE(game.world.runUntil([&] {
        cross.clear();
        for (TaperBeamGreen* beam : greenBeamsOn(game, *game.world.server))
            if (!before.count(beam->objectUID))
                cross.push_back(beam->objectUID);
        return !cross.empty();
    }, 5.0));
    ASSERT_EQ(cross.size(), 4u);
    // On this line the late joiner may get a cross only after the server's
    // beams have closed: the comparer's object counter tells it made them.
    game.hit(ship, 1000);
    holdStill(game, ship);
    EXPECT_EQ(game.world.settle(), "");
    EXPECT_EQ(game.on<Sphereship>(*game.world.clients[1], ship->objectUID)->hitPoints, ship->hitPoints);
}

// The ship's own record of the attack reads the enemy's layout; its parts
// are built once.
TEST(SphereshipTest, OwnRecordsReadTheEnemyLayoutAndPartsAreBuiltOnce)
{
    EnemyWorld game(1);
    game.play(-380.0f);
    Sphereship* ship = bringInSphereship(game);
    NetRole& client = *game.world.clients[0];
    SphereshipConstructCall again;
    again.target = game.on<Sphereship>(client, ship->objectUID);
    EXPECT_FALSE(again.acceptsReceived(client));

    Sphereship loose;
    loose.objectUID = 7;
    MapResolver resolver;
    resolver.objects = {{7u, &loose}};
    EnemyAttackCall sent;
    sent.target = &loose;
    sent.x = -20.0f;
    sent.y = 64.0f;
    Packet written;
    sent.serializeArgs(written);
    std::unique_ptr<Packet> reading = packetOf(usedBytes(written));
    reading->setObjectResolver(&resolver);
    SphereshipAttackCall own;
    own.serializeArgs(*reading);
    EXPECT_FALSE(reading->hasError());
    EXPECT_EQ(own.target, &loose);
    EXPECT_EQ(own.x, -20.0f);
    EXPECT_EQ(own.y, 64.0f);
    loose.objectUID = -1;
}
