// How a client shows the ships: its own one ping late, as the server will
// have it, another player's gliding from one update of the server to the
// next, each banking with its sideways motion.
#include "world/PlayerObject.h"

#include "support/LockstepWorld.h"

#include "net/Node.h"
#include "world/PlayerInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Every ship in play, its entry's rise over.
bool shipsSettledInPlay(LockstepWorld& world)
{
    for (NetRole* role : world.roles())
        for (size_t i = 0; i < world.clients.size(); ++i) {
            PlayerObject* ship = world.ship(int(i), role);
            if (!ship || ship->state != PlayerObject::STATE_PLAYING || ship->recoilLeft != 0.0f)
                return false;
        }
    return true;
}

bool joinAndSettle(LockstepWorld& world)
{
    return world.runUntil([&] { return world.allJoined(); }, 20.0) &&
           world.runUntil([&] { return shipsSettledInPlay(world); }, 10.0);
}

}  // namespace

// The client keeps its own control positions and shows the one of a ping
// ago; the ship crosses half way from one point to the next a ping after
// the jump, give or take the spacing of the samples (one network tick).
TEST(PlayerObjectClientViewTest, TheOwnShipShowsWhereItWasSteeredOnePingAgo)
{
    struct Case {
        const char* name;
        LineConditions line;
    };
    const Case cases[] = {
        {"clean line", {}},
        {"slow line", {0.0, 0.1, 0.0}},
        {"lossy line", {0.2, 0.05, 0.02}},
    };
    for (const Case& c : cases) {
        LockstepWorld world(1, NetRole::GAME_LOCAL, c.line);
        world.controls(0).pointerX = -100.0f;
        ASSERT_TRUE(joinAndSettle(world)) << c.name;
        world.frames(100);
        NetRole& client = *world.clients[0];
        PlayerObject* own = world.ship(0, &client);
        ASSERT_FLOAT_EQ(own->serverPosition.x, -100.0f) << c.name;

        world.controls(0).pointerX = 100.0f;
        double crossedAfter = -1.0, ping = 0.0;
        for (int frame = 0; frame < 300 && crossedAfter < 0.0; ++frame) {
            world.frame();
            ASSERT_FLOAT_EQ(world.player(0, &client)->controlPosition.x, 100.0f) << c.name << ": steered at once";
            if (own->serverPosition.x > 0.0f) {
                crossedAfter = frame * LockstepWorld::kFrame;
                ping = client.nodes.front()->ping;
            }
        }
        EXPECT_GT(ping, 0.0) << c.name;
        EXPECT_NEAR(crossedAfter, ping, 0.06) << c.name;
        world.frames(100);
        EXPECT_FLOAT_EQ(own->serverPosition.x, 100.0f) << c.name;
        EXPECT_FLOAT_EQ(own->position.x, 100.0f) << c.name;
        EXPECT_EQ(world.settle(), "") << c.name;
    }
}

// The server's position of the client's own ship comes with whether its
// player rests; the client's ship takes it only then. Another player's
// ship glides towards every update and banks with its step.
TEST(PlayerObjectClientViewTest, TheServersPositionPullsTheOwnShipBackOnlyWhileItRests)
{
    LockstepWorld world(2, NetRole::GAME_LAN);
    world.controls(0).pointerX = -100.0f;
    world.controls(1).pointerX = 100.0f;
    ASSERT_TRUE(joinAndSettle(world));
    NetRole& client = *world.clients[0];
    struct Case {
        const char* name;
        int shipOf;
        bool bStill;
        bool bTaken;
    };
    const Case cases[] = {
        {"own ship at rest", 0, true, true},
        {"own ship steered", 0, false, false},
        {"another ship at rest", 1, true, false},
        {"another ship steered", 1, false, false},
    };
    for (const Case& c : cases) {
        world.frame();
        world.asRole(client, [&] {
            PlayerObject* ship = world.ship(c.shipOf, &client);
            const Vec3 before = ship->serverPosition;
            const Vec3 sent{before.x + 30.0f, before.y - 20.0f, 0.0f};
            ship->local_setServerPosition(sent.x, sent.y, 0.0f, c.bStill);
            const Vec3 now = ship->serverPosition;
            EXPECT_EQ(now.x == sent.x && now.y == sent.y, c.bTaken) << c.name;
            if (!c.bTaken) {
                EXPECT_TRUE(now.x == before.x && now.y == before.y) << c.name;
            }
            if (c.shipOf == 1) {
                EXPECT_FLOAT_EQ(ship->smoother.target.x, sent.x) << c.name;
                EXPECT_FLOAT_EQ(ship->smoother.target.y, sent.y) << c.name;
                const PlayerInfo* owner = world.player(1, &client);
                EXPECT_FLOAT_EQ(owner->delayedStep.x, 30.0f) << c.name;
                EXPECT_FLOAT_EQ(owner->delayedStep.y, -20.0f) << c.name;
            }
        });
    }
}

// Keys held sideways bank the ship fully within a quarter of a second of
// its moving; let go, it levels out without tipping over to the other side.
// Its own machine banks it from its delayed steps, the others from the
// server's updates.
TEST(PlayerObjectClientViewTest, TheShipBanksWithItsSidewaysMotionOnEveryClient)
{
    LockstepWorld world(2, NetRole::GAME_LAN);
    world.controls(0).pointerY = -100.0f;
    world.controls(1).pointerX = 200.0f;
    ASSERT_TRUE(joinAndSettle(world));
    NetRole& own = *world.clients[0];
    NetRole& other = *world.clients[1];
    struct Case {
        const char* name;
        bool bLeft, bRight;
        float tilt;
    };
    const Case cases[] = {{"right", false, true, 1.0f}, {"left", true, false, -1.0f}};
    for (const Case& c : cases) {
        world.controls(0).bLeft = c.bLeft;
        world.controls(0).bRight = c.bRight;
        float ownTilt = 0.0f, seenTilt = 0.0f, bank = 0.0f;
        for (int frame = 0; frame < 60; ++frame) {
            world.frame();
            ownTilt = world.ship(0, &own)->tilt;
            seenTilt = world.ship(0, &other)->tilt;
            bank = world.player(0, &own)->bank[0];
        }
        EXPECT_EQ(ownTilt, c.tilt) << c.name;
        EXPECT_EQ(seenTilt, c.tilt) << c.name;
        EXPECT_NEAR(bank, c.tilt, 0.01f) << c.name << ": at full speed";
        EXPECT_EQ(world.ship(1, &own)->tilt, 0.0f) << c.name << ": the ship at rest stays level";

        world.controls(0).bLeft = world.controls(0).bRight = false;
        for (int frame = 0; frame < 100; ++frame) {
            world.frame();
            for (NetRole* role : {&own, &other})
                EXPECT_GE(world.ship(0, role)->tilt * c.tilt, 0.0f) << c.name << ": levelling out";
        }
        EXPECT_EQ(world.ship(0, &own)->tilt, 0.0f) << c.name;
        EXPECT_EQ(world.ship(0, &other)->tilt, 0.0f) << c.name;
        EXPECT_NEAR(world.player(0, &own)->bank[0], 0.0f, 1e-6f) << c.name;
    }
    EXPECT_EQ(world.settle(), "");
}

// Another player's ship takes one network tick to glide to each update of
// the server, whatever the roles' tick period: while that player sweeps
// across at an even speed, the ship moves on every frame by about as much,
// never standing to wait for the next update nor jumping to catch up.
TEST(PlayerObjectClientViewTest, AnotherPlayersShipGlidesThroughEachNetworkTick)
{
    for (const double period : {0.05, 0.1, 0.2}) {
        LockstepWorld world(2);
        world.controls(1).pointerX = -150.0f;
        world.controls(1).pointerY = 100.0f;  // clear of the first player's ship
        ASSERT_TRUE(joinAndSettle(world)) << period;
        for (NetRole* role : world.roles())
            role->tickPeriod = period;
        world.frames(100);
        PlayerObject* watched = world.ship(1, world.clients[0].get());
        ASSERT_FLOAT_EQ(watched->position.x, -150.0f) << period;

        constexpr float kSweepPerFrame = 1.0f;
        float previous = watched->position.x;
        int standing = 0, longestStand = 0;
        float largestStep = 0.0f;
        for (int frame = 0; frame < 300; ++frame) {
            world.controls(1).pointerX = -150.0f + kSweepPerFrame * float(frame);
            world.frame();
            const float step = watched->position.x - previous;
            previous = watched->position.x;
            // The glide begins once the first update has come round.
            if (frame < 80)
                continue;
            standing = step == 0.0f ? standing + 1 : 0;
            longestStand = std::max(longestStand, standing);
            largestStep = std::max(largestStep, step);
        }
        EXPECT_LE(longestStand, 1) << period;
        EXPECT_LE(largestStep, 1.5f * kSweepPerFrame) << period;
        EXPECT_EQ(world.settle(), "") << period;
    }
}
