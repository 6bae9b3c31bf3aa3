// The egg ship: hit points by the planet, bursts of four eggs 0.25 s apart
// every 3 s fired backwards from its tube by the server, ricochets, and its
// explosion.
#include "enemies/EggShip.h"

#include "EnemyWorld.h"

#include "core/ChildIterator.h"
#include "enemies/Egg.h"
#include "enemies/EggShipAttackCall.h"
#include "enemies/EnemyAttackCall.h"
#include "enemies/EnemyOnHitEffectCall.h"
#include "enemies/ZorbelBalloon.h"
#include "enemies/ZorbelBalloonAttackCall.h"
#include "enemies/ZorbelBalloonOnHitEffectCall.h"
#include "support/PacketBytes.h"
#include "world/AttachNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

namespace {

EggShip* launchShip(EnemyWorld& game, float x, float y, float angle)
{
    EggShip* ship = game.spawn<EggShip>([&](EggShip& made) {
        made.construct();
        made.attachNode()->setPlacement({x, y, 0.0f}, angle, 0.0f);
    });
    EXPECT_TRUE(game.everywhere(ship->objectUID));
    return ship;
}

// The eggs in the server's enemy-shot layer.
std::vector<Egg*> eggsOnServer(EnemyWorld& game)
{
    std::vector<Egg*> eggs;
    for (ChildIterator walk(game.world.controller(*game.world.server)->layer(WorldController::LAYER_ENEMY_SHOT));
         !walk.done(); walk.next())
        if (auto* egg = dynamic_cast<Egg*>(static_cast<KivBase*>(walk.current())))
            eggs.push_back(egg);
    return eggs;
}

}  // namespace

TEST(EggShipTest, HitPointsGrowWithThePlanet)
{
    const struct {
        int32_t planet;
        int32_t hitPoints;
    } cases[] = {{0, 1000}, {1, 1000}, {2, 1200}, {3, 1400}, {12, 3200}};
    for (const auto& c : cases) {
        EnemyWorld game(1);
        game.play(0.0f);
        for (NetRole* role : game.world.roles())
            game.world.controller(*role)->planet = c.planet;
        EggShip* ship = launchShip(game, 0.0f, 100.0f, 0.0f);
        EXPECT_EQ(ship->hitPoints, c.hitPoints) << "planet " << c.planet;
        EXPECT_EQ(ship->calcPoints(), 7000);
        EXPECT_EQ(game.world.settle(), "");
    }
}

// Four eggs 0.25 s apart every 3 s, the first burst 3 s after the first
// server tick, each from the tube 30 units behind the ship, flying backwards
// at 200; the clients get the same eggs.
TEST(EggShipTest, FiresBurstsOfFourEggsBackwardsFromItsTube)
{
    EnemyWorld game(1);
    game.play(-350.0f);
    const float angle = std::numbers::pi_v<float> / 2.0f;  // nose up: eggs go down
    EggShip* ship = launchShip(game, 100.0f, 150.0f, angle);
    std::set<int32_t> seen;
    std::vector<double> firedAt;
    double now = 0.0;
    for (int frame = 0; frame < 760; ++frame) {
        game.world.frame();
        now += LockstepWorld::kFrame;
        for (Egg* egg : eggsOnServer(game))
            if (seen.insert(egg->objectUID).second) {
                firedAt.push_back(now);
                EXPECT_NEAR(egg->position.x, 100.0f, 0.01f);
                EXPECT_NEAR(egg->position.y, 150.0f - 30.0f, 0.01f) << "from the tube, not moved yet";
                EXPECT_NEAR(egg->velocity.x, 0.0f, 0.01f);
                EXPECT_NEAR(egg->velocity.y, -200.0f, 0.01f);
            }
    }
    ASSERT_EQ(firedAt.size(), 8u);
    EXPECT_NEAR(firedAt[0], 3.0, 0.05);
    const double gaps[] = {0.25, 0.25, 0.25, 3.0, 0.25, 0.25, 0.25};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(firedAt[i + 1] - firedAt[i], gaps[i], 0.015) << i;
    EXPECT_NEAR(ship->rotation.z, angle, 1e-6f);
    EXPECT_EQ(game.world.settle(), "");
    EXPECT_GE(game.sounds(u"tubePop"), 8);
}

// A hit in the middle of a burst does not stop it; two hits within half a
// second make one ricochet, the killing hit none, and the ship explodes.
TEST(EggShipTest, ShotsRicochetWithoutStoppingABurst)
{
    EnemyWorld game(1);
    game.play(-350.0f);
    game.cullAgainstTheScreen();
    EggShip* ship = launchShip(game, 100.0f, 150.0f, 0.0f);
    ASSERT_TRUE(game.world.runUntil([&] { return !eggsOnServer(game).empty(); }, 4.0));
    game.hit(ship, 10);
    game.world.frame();
    game.hit(ship, 10);
    game.world.frames(100);
    EXPECT_EQ(eggsOnServer(game).size(), 4u) << "the burst goes on";
    EXPECT_EQ(game.world.settle(), "");
    int ricochets = 0;
    for (const char16_t* name : {u"ricochet1", u"ricochet2", u"ricochet3"})
        ricochets += game.sounds(name);
    EXPECT_EQ(ricochets, 1);
    game.world.frames(60);
    game.hit(ship, 5000);
    EXPECT_EQ(game.world.player(0)->score, 7000);
    EXPECT_EQ(game.world.settle(), "");
    int after = 0;
    for (const char16_t* name : {u"ricochet1", u"ricochet2", u"ricochet3"})
        after += game.sounds(name);
    EXPECT_EQ(after, 1) << "the killing hit rings no ricochet";
    EXPECT_EQ(game.sounds(u"explosionMedium"), 1);
}

// The birds' and the egg ship's own records of the enemy's calls read the
// enemy's layout byte for byte, and only for their own class.
TEST(EggShipTest, OwnRecordsOfTheEnemyCallsReadTheEnemyLayout)
{
    EnemyWorld game(0);  // the sprites the enemies show
    EggShip ship;
    ship.objectUID = 7;
    ZorbelBalloon balloon;
    balloon.objectUID = 8;
    MapResolver resolver;
    resolver.objects = {{7u, &ship}, {8u, &balloon}};
    EnemyAttackCall sent;
    sent.target = &ship;
    sent.x = 12.5f;
    sent.y = -40.0f;
    sent.code = 3;
    Packet written;
    sent.serializeArgs(written);
    const Bytes bytes = usedBytes(written);

    std::unique_ptr<Packet> reading = packetOf(bytes);
    reading->setObjectResolver(&resolver);
    EggShipAttackCall own;
    own.serializeArgs(*reading);
    EXPECT_FALSE(reading->hasError());
    EXPECT_EQ(own.target, &ship);
    EXPECT_EQ(own.x, 12.5f);
    EXPECT_EQ(own.y, -40.0f);
    EXPECT_EQ(own.code, 3);

    // The same bytes name an egg ship: a balloon's record refuses them.
    reading = packetOf(bytes);
    reading->setObjectResolver(&resolver);
    ZorbelBalloonAttackCall other;
    other.serializeArgs(*reading);
    EXPECT_TRUE(reading->hasError());
    EXPECT_EQ(other.target, nullptr);

    EnemyOnHitEffectCall hitSent;
    hitSent.target = &balloon;
    hitSent.x = 1.0f;
    hitSent.y = 2.0f;
    hitSent.bKilled = true;
    Packet hitWritten;
    hitSent.serializeArgs(hitWritten);
    reading = packetOf(usedBytes(hitWritten));
    reading->setObjectResolver(&resolver);
    ZorbelBalloonOnHitEffectCall hitOwn;
    hitOwn.serializeArgs(*reading);
    EXPECT_FALSE(reading->hasError());
    EXPECT_EQ(hitOwn.target, &balloon);
    EXPECT_TRUE(hitOwn.bKilled);
    EXPECT_EQ(reading->usedLength(), int32_t(usedBytes(hitWritten).size()));
    ship.objectUID = balloon.objectUID = -1;
}
