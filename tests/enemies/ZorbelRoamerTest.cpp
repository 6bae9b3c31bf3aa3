// The roaming bird: a new curve whenever its motion ends, toward a player's
// ship, or toward random points within 90 % of the half-screen once every
// player is out of lives.
#include "enemies/ZorbelRoamer.h"

#include "EnemyWorld.h"

#include "world/AttachNode.h"
#include "world/BezierMotion.h"
#include "world/HitCircle.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

ZorbelRoamer* releaseRoamer(EnemyWorld& game, float x, float y)
{
    ZorbelRoamer* bird = game.spawn<ZorbelRoamer>([&](ZorbelRoamer& made) {
        made.construct();
        made.attachNode()->setPlacement({x, y, 0.0f}, 0.0f, 0.0f);
    });
    EXPECT_TRUE(game.everywhere(bird->objectUID));
    return bird;
}

// Where the roamer's running curve ends, or nothing.
bool curveEnd(ZorbelRoamer* bird, Vec3& end)
{
    auto* curve = dynamic_cast<BezierMotion*>(bird->attachNode()->runningMotion());
    if (!curve || curve->path.segmentCount() == 0)
        return false;
    curve->path.evaluate(curve->path.totalLength, end);
    return true;
}

}  // namespace

TEST(ZorbelRoamerTest, HeadsForThePlayersShipOnEveryMachine)
{
    EnemyWorld game(1);
    game.play(-200.0f);
    ZorbelRoamer* bird = releaseRoamer(game, 300.0f, 200.0f);
    Vec3 end;
    ASSERT_TRUE(curveEnd(bird, end)) << "a curve on its first tick";
    const Vec3 ship = game.world.ship(0)->position;
    EXPECT_NEAR(end.x, ship.x, 0.01f);
    EXPECT_NEAR(end.y, ship.y, 0.01f);
    EXPECT_EQ(game.world.settle(), "");
    Vec3 onClient;
    ASSERT_TRUE(curveEnd(game.on<ZorbelRoamer>(*game.world.clients[0], bird->objectUID), onClient));
    EXPECT_NEAR(onClient.x, end.x, 0.5f);
    EXPECT_NEAR(onClient.y, end.y, 0.5f);
}

// With every player out of lives the roamer keeps flying to random points,
// one curve after another.
TEST(ZorbelRoamerTest, FliesToRandomPointsOnceNoPlayerHasLivesLeft)
{
    EnemyWorld game(1);
    game.play(-200.0f);
    // The ship stays, but never runs into the bird.
    game.world.asServer([&] {
        game.world.player(0)->setLives(0);
        game.world.ship(0)->firstCircle()->rpcSetEnabled(false);
    });
    ZorbelRoamer* bird = releaseRoamer(game, 0.0f, 0.0f);
    int32_t previous = -1;
    int curves = 0;
    const int32_t uid = bird->objectUID;
    ASSERT_TRUE(game.world.runUntil([&] {
        if (!game.world.server->findObject(uint32_t(uid)))
            return true;
        auto* curve = dynamic_cast<BezierMotion*>(bird->attachNode()->runningMotion());
        if (curve && curve->objectUID != previous) {
            previous = curve->objectUID;
            ++curves;
            Vec3 end;
            EXPECT_TRUE(curveEnd(bird, end));
            EXPECT_LE(std::fabs(end.x), 0.9f * 400.0f + 0.01f);
            EXPECT_LE(std::fabs(end.y), 0.9f * 240.0f + 0.01f);
        }
        return curves >= 3;
    }, 40.0));
    EXPECT_EQ(curves, 3) << "the bird flies on";
    EXPECT_EQ(game.world.settle(), "");
}
