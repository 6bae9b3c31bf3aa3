// Rockets and homing rockets: toughness by planet, the flight along the
// node's motion turned to its heading with its exhaust and roar, the curve
// the server lays to 100 past a ship (or the centre when no player is
// there), the explosion at its end without points or loot, the kill with
// points and a coin, and the same rockets on every machine, a player who
// joins mid-flight too.
#include "enemies/HomingRocket.h"

#include "CraftWorld.h"

#include "enemies/HomingRocketConstructCall.h"
#include "media/SparkBurst.h"
#include "support/Angles.h"
#include "support/ChildrenOfClass.h"
#include "world/AttachNode.h"
#include "world/BezierMotion.h"
#include "world/LinearMotion.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A homing rocket standing at (x, y) facing angle, as a missile strike
// places it.
HomingRocket* launchHoming(CraftWorld& craft, float x, float y, float angle, float speed)
{
    return craft.spawn<HomingRocket>([&](HomingRocket& rocket) {
        rocket.construct(speed);
        rocket.attachNode()->setPlacement({x, y, 0.0f}, angle, 0.0f);
    });
}

int32_t soundsOn(CraftWorld& craft, NetRole& role, const std::u16string& name)
{
    const auto sounds = craft.world.presentation.of(role.hostUID, u"sound");
    return int32_t(std::count(sounds.begin(), sounds.end(), name));
}

// Runs until the rocket is gone from the server; its last place there.
Vec3 flyToTheEnd(CraftWorld& craft, int32_t uid)
{
    Vec3 last;
    for (int frame = 0; auto* rocket = craft.on<HomingRocket>(*craft.world.server, uid); ++frame) {
        last = rocket->position;
        craft.world.frame();
        if (frame > 2000)
            break;
    }
    return last;
}

}  // namespace

TEST(RocketTest, ToughnessGrowsWithThePlanet)
{
    for (const auto& [planet, hitPoints] : {std::pair{0, 100}, {1, 100}, {2, 300}, {5, 900}}) {
        CraftWorld craft(1);
        craft.play(-300.0f);
        craft.setPlanet(planet);
        const int32_t uid = craft.spawn<Rocket>([](Rocket& rocket) { rocket.construct(); })->objectUID;
        ASSERT_TRUE(craft.everywhere(uid));
        for (NetRole* role : craft.world.roles()) {
            EXPECT_EQ(craft.on<Rocket>(*role, uid)->hitPoints, hitPoints) << planet;
            EXPECT_FLOAT_EQ(craft.on<Rocket>(*role, uid)->firstCircle()->radius, 24.0f);
        }
        EXPECT_EQ(craft.world.settle(), "");
    }
}

// A plain rocket flies its node's motion facing its heading; the client puts
// its fire behind it under the other low effects and roars once, when it
// first shows.
TEST(RocketTest, FliesItsMotionFacingItsHeadingWithFireBehindAndOneRoar)
{
    CraftWorld craft(1);
    craft.play(-300.0f, 0.0f, -220.0f);
    craft.cullAgainstTheScreen();
    Rocket* rocket = craft.spawn<Rocket>([](Rocket& made) {
        made.construct();
        made.attachNode()->setPlacement({-700.0f, 100.0f, 0.0f}, 0.0f, 0.0f);
    });
    const int32_t uid = rocket->objectUID;
    craft.world.frames(50);
    NetRole& client = *craft.world.clients[0];
    EXPECT_EQ(soundsOn(craft, client, u"rocketSound"), 0);
    craft.world.asServer([&] {
        auto* motion = new LinearMotion;
        craft.world.server->registerObject(motion);
        motion->moveTo(200.0f, false, {700.0f, 100.0f, 0.0f});
        motion->rpcNetPostReplicate();
        motion->rpcNetOnInitialState();
        rocket->attachNode()->rpcAddChild(motion);
    });
    ASSERT_TRUE(craft.world.runUntil([&] { return craft.onClient<Rocket>(uid)->position.x > 0.0f; }, 10.0));
    Rocket* copy = craft.onClient<Rocket>(uid);
    EXPECT_NEAR(copy->rotation.z, 0.0f, 0.001f);
    EXPECT_EQ(soundsOn(craft, client, u"rocketSound"), 1);
    // The newest puff comes first in the low effects layer, 25 behind the nozzle.
    KivBase* low = craft.world.controller(client)->layer(WorldController::LAYER_LOW_EFFECTS);
    auto* newest = dynamic_cast<SparkBurst*>(low->getFirstChild());
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->countChildren(), 1);
    EXPECT_EQ(static_cast<Renderable*>(newest->getFirstChild())->color, 0xFFFF8080u);
    // A puff every 0.05 s, each living a quarter of a second or more.
    EXPECT_GE(countOfClass<SparkBurst>(low), 3);
    EXPECT_EQ(countOfClass<SparkBurst>(craft.world.controller(*craft.world.server)->layer(
                  WorldController::LAYER_LOW_EFFECTS)),
              0);
    craft.world.frames(200);
    EXPECT_EQ(soundsOn(craft, client, u"rocketSound"), 1);
    craft.hit(craft.on<Rocket>(*craft.world.server, uid), 10000);
    ASSERT_TRUE(craft.world.runUntil([&] { return craft.goneEverywhere(uid); }, 5.0));
    EXPECT_EQ(craft.world.settle(), "");
}

// The curve ends 100 past the ship of the player it chose (which dodges);
// there the rocket explodes with a shake on the client, and nobody scores or
// gets loot.
TEST(HomingRocketTest, FliesToAShipAndBlowsUpPastItWithoutScoring)
{
    CraftWorld craft(1);
    craft.play(100.0f, 0.0f, -200.0f);
    const Vec3 ship = craft.world.ship(0)->position;
    const int32_t uid = launchHoming(craft, -300.0f, 200.0f, 0.0f, 300.0f)->objectUID;
    ASSERT_TRUE(craft.everywhere(uid));
    craft.world.frames(3);
    craft.world.controls(0).pointerX = 350.0f;
    // The server laid one curve on its first tick.
    AttachNode* node = craft.on<HomingRocket>(*craft.world.server, uid)->attachNode();
    auto* path = dynamic_cast<BezierMotion*>(node->getFirstChild());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(node->countChildren(), 1);
    const float dx = ship.x + 300.0f, dy = ship.y - 200.0f;
    const float length = std::hypot(dx, dy);
    const Vec3 end{ship.x + 100.0f * dx / length, ship.y + 100.0f * dy / length, 0.0f};
    const Vec3 last = flyToTheEnd(craft, uid);
    EXPECT_NEAR(last.x, end.x, 4.0f);
    EXPECT_NEAR(last.y, end.y, 4.0f);
    NetRole& client = *craft.world.clients[0];
    ASSERT_TRUE(craft.world.runUntil([&] { return craft.goneEverywhere(uid); }, 5.0));
    EXPECT_EQ(craft.world.controller(client)->shakes, 1);
    EXPECT_EQ(craft.world.controller(*craft.world.server)->shakes, 0);
    EXPECT_EQ(soundsOn(craft, client, u"explosionMedium"), 1);
    EXPECT_EQ(countOfClass<SparkBurst>(craft.world.controller(client)->layer(WorldController::LAYER_TOP_EFFECTS)), 2);
    for (NetRole* role : craft.world.roles()) {
        EXPECT_EQ(craft.world.player(0, role)->score, 0);
        EXPECT_EQ(craft.countIn(*role, WorldController::LAYER_PICKUP), 0);
        EXPECT_EQ(craft.world.controller(*role)->statistics.enemiesKilled, 0);
    }
    EXPECT_EQ(craft.world.settle(), "");
}

// With no player in the game yet, the curve runs to the centre and 100 on.
TEST(HomingRocketTest, WithNoPlayerItAimsAtTheCentre)
{
    CraftWorld craft(1);
    ASSERT_EQ(craft.world.serverRoot()->countPlayers(), 0);
    const int32_t uid = launchHoming(craft, -300.0f, 0.0f, kPi / 4.0f, 250.0f)->objectUID;
    craft.world.frame();
    const Vec3 last = flyToTheEnd(craft, uid);
    EXPECT_NEAR(last.x, 100.0f, 3.0f);
    EXPECT_NEAR(last.y, 0.0f, 3.0f);
    ASSERT_TRUE(craft.world.runUntil([&] { return craft.world.allJoined() && craft.goneEverywhere(uid); }, 10.0));
    EXPECT_EQ(craft.world.settle(), "");
}

// Shot down on the way, it explodes the same and is worth 2500 x 3 on
// difficulty 1, with its coin.
TEST(HomingRocketTest, ShotDownItExplodesAndScores)
{
    StandInController::nextDifficulty = 1;
    CraftWorld craft(1);
    StandInController::nextDifficulty = 0;
    craft.play(200.0f, 0.0f, -220.0f);
    HomingRocket* rocket = launchHoming(craft, -350.0f, 200.0f, 0.0f, 100.0f);
    const int32_t uid = rocket->objectUID;
    craft.world.frames(50);
    const int32_t coinsBefore = craft.world.controller(*craft.world.server)->statistics.coinsSpawned;
    craft.hit(rocket, 10000);
    ASSERT_TRUE(craft.world.runUntil([&] { return craft.goneEverywhere(uid); }, 5.0));
    NetRole& client = *craft.world.clients[0];
    EXPECT_EQ(craft.world.controller(client)->shakes, 1);
    EXPECT_EQ(soundsOn(craft, client, u"explosionMedium"), 1);
    EXPECT_EQ(craft.world.controller(*craft.world.server)->statistics.coinsSpawned - coinsBefore, 1);
    for (NetRole* role : craft.world.roles())
        EXPECT_EQ(craft.world.player(0, role)->score, 7500);
    EXPECT_EQ(craft.world.settle(), "");
}

// A speed from a peer must be a number the curve can run at.
TEST(HomingRocketTest, AConstructRecordWithABrokenSpeedIsRefused)
{
    CraftWorld craft(1);
    HomingRocket target;
    HomingRocketConstructCall record;
    record.target = &target;
    const double speeds[] = {0.0, 300.0, -1.0, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (double speed : speeds) {
        record.speed = speed;
        EXPECT_EQ(record.acceptsReceived(*craft.world.server), speed >= 0.0 && std::isfinite(speed)) << speed;
    }
    EXPECT_EQ(craft.world.settle(), "");
}

// A strike over a bad line, the clients drawing looks as they please: the
// same curves, kills and explosions everywhere.
TEST(HomingRocketTest, AStrikeAgreesOverALossyLine)
{
    CraftWorld craft(2, kLossyLine);
    craft.world.extraClientDraws = 3;
    craft.play(-250.0f, 250.0f, -220.0f);
    std::vector<int32_t> rockets;
    for (int i = 0; i < 6; ++i) {
        rockets.push_back(launchHoming(craft, -400.0f + 160.0f * float(i), 300.0f, -kPi / 2.0f + 0.2f * float(i),
                                       150.0f + 30.0f * float(i))
                              ->objectUID);
        craft.world.frames(11);
    }
    craft.world.frames(40);
    for (size_t i = 0; i < rockets.size(); i += 3)
        if (auto* rocket = craft.on<HomingRocket>(*craft.world.server, rockets[i]))
            craft.hit(rocket, 10000);
    ASSERT_TRUE(craft.world.runUntil([&] {
        return std::all_of(rockets.begin(), rockets.end(), [&](int32_t uid) { return craft.goneEverywhere(uid); });
    }, 60.0));
    EXPECT_EQ(craft.world.settle(60.0), "");
    // Two shot down, and any that rammed a ship.
    const int32_t kills = craft.world.controller(*craft.world.server)->statistics.enemiesKilled;
    EXPECT_GE(kills, 2);
    for (NetRole* role : craft.world.roles())
        EXPECT_EQ(craft.world.controller(*role)->statistics.enemiesKilled, kills);
}

// A player who joins while a rocket is on its way gets it with the one curve
// the server laid on its first tick: the joiner's copy lays none of its own,
// and the rocket ends where the server's does, also over a bad line.
TEST(HomingRocketTest, AJoinerMidFlightGetsTheOneCurveTheServerLaid)
{
    for (const LineConditions& line : {LineConditions{}, kLossyLine}) {
        SCOPED_TRACE(line.loss);
        CraftWorld craft(1, line);
        craft.play(100.0f, 0.0f, -200.0f);
        const int32_t uid = launchHoming(craft, -350.0f, 220.0f, 0.0f, 60.0f)->objectUID;
        craft.world.frames(30);
        Client& joiner = craft.world.addClient();
        ASSERT_TRUE(craft.world.runUntil([&] { return craft.world.allJoined(); }, 10.0));
        craft.world.frames(5);
        auto* copy = craft.on<HomingRocket>(joiner, uid);
        ASSERT_NE(copy, nullptr) << "still on its way";
        EXPECT_EQ(copy->attachNode()->countChildren(), 1) << "the one curve, no second";
        EXPECT_EQ(craft.on<HomingRocket>(*craft.world.server, uid)->attachNode()->countChildren(), 1);
        ASSERT_TRUE(craft.world.runUntil([&] { return craft.goneEverywhere(uid); }, 30.0));
        EXPECT_EQ(craft.world.settle(60.0), "");
    }
}
