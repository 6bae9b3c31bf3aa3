// The controller's picture with the developer displays: the collision
// circles on every copy, the wave, planet and game counters on the server's
// copy only, nothing of either without the debug bit.

#include "GameFlowWorld.h"



namespace {

constexpr int32_t kDeveloperDisplays = 0x100;

}  // namespace

class GameControllerStatisticsTest : public GameFlowWorld {
protected:
    // Draws the role's controller; how many things it drew whose origin
    // lies in the band of the counter rows (y -100 down to -240, the
    // columns at x -150, -100 and 0; a text's origin is its centre).
    int32_t drawnInCounterRows(NetRole& role)
    {
        engine.device.drawn.clear();
        world->asRole(role, [&] { controller(role)->render(); });
        int32_t count = 0;
        for (const auto& drawn : engine.device.drawn)
            count += drawn.x > -160.0f && drawn.x < 100.0f && drawn.y > -250.0f && drawn.y < -95.0f;
        return count;
    }
    int32_t drawnTotal(NetRole& role)
    {
        engine.device.drawn.clear();
        world->asRole(role, [&] { controller(role)->render(); });
        return int32_t(engine.device.drawn.size());
    }
};

TEST_F(GameControllerStatisticsTest, TheCountersShowOnTheServersCopyWithTheDebugBitOnly)
{
    start();
    bAutokill = false;
    ASSERT_TRUE(playToState(GameController::STATE_WAVE_RUNNING));
    NetRole& onServer = *world->server;
    NetRole& onClient = *world->clients[0];
    world->core.debugLevel = 0;
    EXPECT_EQ(drawnInCounterRows(onServer), 0);
    const int32_t plainClient = drawnTotal(onClient);
    world->core.debugLevel = kDeveloperDisplays;
    // Fifteen rows of three numbers each.
    EXPECT_EQ(drawnInCounterRows(onServer), 45);
    EXPECT_EQ(drawnInCounterRows(onClient), 0);
    // The client draws the wave's three circles over its picture (and its
    // display adds its own developer lines).
    EXPECT_EQ(client()->targetList.countChildren(), 3);
    EXPECT_GE(drawnTotal(onClient), plainClient + 3);
}
