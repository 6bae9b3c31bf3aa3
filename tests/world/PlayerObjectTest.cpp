/*
 * Drives a player's ship through its life on a lockstep world of one server and its clients. Tests
 * join, then use reach to wait until every role's copy of client 0's ship shows a state, and act
 * either through the server with asServer or through player 0's controls. Checks then run on each
 * role's copy, and each world test ends by expecting world.settle() to report an empty string. The
 * recoil test alone builds a bare PlayerObject with no world and calls local_recoil on it
 * directly.
 */
#include "world/PlayerObject.h"

#include "support/LockstepWorld.h"

#include "world/HitCircle.h"
#include "world/PlayerInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using State = PlayerObject::State;

class PlayerObjectTest : public ::testing::Test {
protected:
    void join(LockstepWorld& world) { ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 20.0)); }

    // Waits until the ship of client 0 is in the state on every machine.
    bool reach(LockstepWorld& world, int32_t state, double seconds = 10.0)
    {
        // The predicate holds only when the server and every client agree, so a state still on its
        // way to a client keeps the wait going; runUntil's result is returned for the caller to
        // assert on.
        return world.runUntil([&] {
            for (NetRole* role : world.roles())
                if (world.ship(0, role)->state != state)
                    return false;
            return true;
        }, seconds);
    }

    bool circlesEnabled(PlayerObject* ship) { return ship->firstCircle()->bEnabled; }
};

}  // namespace

TEST_F(PlayerObjectTest, EntersFromBelowThenPlaysWithItsCircleOn)
{
    LockstepWorld world(1);
    world.controls(0).pointerY = -40.0f;
    join(world);
    PlayerObject* ship = world.ship(0);
    EXPECT_FALSE(circlesEnabled(ship));
    ASSERT_TRUE(world.runUntil([&] { return ship->state == State::STATE_ENTERING; }, 5.0));
    world.frame();
    // 256 units below where the player steers, rising within a second.
    EXPECT_NEAR(ship->position.y, -40.0f - 256.0f, 8.0f);
    // From the first frame of entering, the circle is on and the ring shield is up.
    EXPECT_TRUE(circlesEnabled(ship));
    EXPECT_TRUE(ship->isShielded());
    ASSERT_TRUE(reach(world, State::STATE_PLAYING));
    EXPECT_NEAR(ship->position.y, -40.0f, 1.0f);
    EXPECT_EQ(world.settle(), "");
}

TEST_F(PlayerObjectTest, DeathCostsALifeAndWeaponLevels)
{
    struct Case {
        int32_t level;
        int32_t after;
    };
    // Weapon level before and after one death: 12 loses 5, 8 loses 4, 1 loses 1, and 0 stays 0.
    const Case cases[] = {{12, 7}, {8, 4}, {1, 0}, {0, 0}};
    LockstepWorld world(1);
    join(world);
    // The test's own count, assuming five lives at the start; it drops once per case so each
    // role's lives can be compared after each death.
    int32_t lives = 5;
    for (const Case& c : cases) {
        ASSERT_TRUE(reach(world, State::STATE_PLAYING));
        PlayerObject* ship = world.ship(0);
        world.asServer([&] { ship->setWeapon(3, c.level); });
        // Ring off: the first hit kills.
        ASSERT_TRUE(world.runUntil([&] { return !ship->isShielded(); }, 5.0));
        // Once the ring is off, a damage of 1 on the first circle is enough; the call returns 1
        // here, where a shielded ship returns 0.
        world.asServer([&] { EXPECT_EQ(ship->hit(nullptr, 1, 0, 0, 0, 0, ship->firstCircle()), 1); });
        ASSERT_TRUE(reach(world, State::STATE_DYING));
        lives--;
        for (NetRole* role : world.roles()) {
            EXPECT_EQ(world.ship(0, role)->weaponLevel(), c.after) << c.level;
            EXPECT_EQ(world.ship(0, role)->weaponType(), 3);
            EXPECT_EQ(world.player(0, role)->lives, lives);
            EXPECT_FALSE(circlesEnabled(world.ship(0, role)));
        }
        EXPECT_EQ(world.settle(), "") << c.level;
        // Each round ends at STATE_START, and the next round waits for play again before setting
        // the weapon.
        ASSERT_TRUE(reach(world, State::STATE_START));
    }
    EXPECT_EQ(world.controller(*world.server)->statistics.livesLost, 4);
}

TEST_F(PlayerObjectTest, TheLastLifeEndsALocalGameInTheDyingState)
{
    LockstepWorld world(1);
    join(world);
    world.asServer([&] { world.player(0)->setLives(1); });
    ASSERT_TRUE(reach(world, State::STATE_PLAYING));
    PlayerObject* ship = world.ship(0);
    ASSERT_TRUE(world.runUntil([&] { return !ship->isShielded(); }, 5.0));
    world.addTarget(0.0f, 0.0f, 10.0f);  // the ship rams it
    ASSERT_TRUE(reach(world, State::STATE_DYING));
    // Over 300 more frames the local game does not bring the ship back: it stays dying and its
    // player is out of lives on every role.
    world.frames(300);
    for (NetRole* role : world.roles()) {
        EXPECT_EQ(world.ship(0, role)->state, State::STATE_DYING);
        EXPECT_TRUE(world.player(0, role)->bOutOfLives);
    }
    EXPECT_EQ(world.settle(), "");
}

TEST_F(PlayerObjectTest, InANetworkGameTheLastLifeWaitsAndFireRejoins)
{
    LockstepWorld world(2, NetRole::GAME_LAN);
    join(world);
    world.asServer([&] { world.player(0)->setLives(1); });
    ASSERT_TRUE(reach(world, State::STATE_PLAYING));
    world.controller(*world.server)->state = WorldController::STATE_WAVE;
    PlayerObject* ship = world.ship(0);
    ASSERT_TRUE(world.runUntil([&] { return !ship->isShielded(); }, 5.0));
    // No circle is passed here; the unshielded ship still dies of the hit.
    world.asServer([&] { ship->hit(nullptr, 1, 0, 0, 0, 0, nullptr); });
    ASSERT_TRUE(reach(world, State::STATE_OUT_OF_LIVES));
    // The two lines go to that player's machine once, from the server.
    const auto& messages = world.controller(*world.server)->playerMessages;
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], std::make_pair(world.hostOf(0), int32_t(STR_TIPZOMBIE1)));
    EXPECT_EQ(messages[1], std::make_pair(world.hostOf(0), int32_t(STR_TIPZOMBIE2)));
    world.controls(0).bFireKey = true;
    ASSERT_TRUE(reach(world, State::STATE_PLAYING));
    EXPECT_EQ(world.settle(), "");
}

TEST_F(PlayerObjectTest, ARingShieldedShipSurvivesAHit)
{
    LockstepWorld world(1);
    join(world);
    ASSERT_TRUE(reach(world, State::STATE_PLAYING));
    PlayerObject* ship = world.ship(0);
    ASSERT_TRUE(ship->isShielded());
    StandInTarget* target = world.addTarget(0.0f, 0.0f, 10.0f);
    // Even a damage of 5000 returns 0 while the ring is up, and the ship keeps playing.
    world.asServer([&] { EXPECT_EQ(ship->hit(nullptr, 5000, 1, 0, 0, 0, nullptr), 0); });
    world.frames(20);
    EXPECT_EQ(ship->state, State::STATE_PLAYING);
    EXPECT_EQ(target->hits, 0);  // no collision walk while shielded
    // Once the ring has gone the ship rams the target: both are hit everywhere.
    ASSERT_TRUE(reach(world, State::STATE_DYING));
    EXPECT_EQ(world.settle(), "");
    // The target's copy on each role is found by its objectUID and counts exactly one hit, so no
    // role counts the ram twice.
    for (NetRole* role : world.roles()) {
        auto* copy = dynamic_cast<StandInTarget*>(role->findObject(uint32_t(target->objectUID)));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->hits, 1);
    }
}

TEST_F(PlayerObjectTest, OverheatStopsUntilTheReserveIsFullAndShowsOnce)
{
    LockstepWorld world(1);
    join(world);
    ASSERT_TRUE(reach(world, State::STATE_PLAYING));
    PlayerObject* ship = world.ship(0);
    world.asServer([&] { ship->setHeatReserve(-0.5f); });
    EXPECT_EQ(ship->heatReserve, 0.0f);  // raised to 0
    // The flag is read on client 0's copy, so the overheat has to reach the client and not just
    // the server.
    ASSERT_TRUE(world.runUntil([&] { return world.ship(0, world.clients[0].get())->bOverheated; }, 5.0));
    // 1.0 / 0.35 per second: about 2.9 s until the weapon may fire again.
    int frames = 0;
    // The comma operator bumps frames on each call of the predicate before testing the flag, and
    // the next line takes those calls as frames.
    world.runUntil([&] { return frames++, !ship->bOverheated; }, 10.0);
    EXPECT_NEAR(frames * LockstepWorld::kFrame, 1.0 / 0.35, 0.1);
    EXPECT_EQ(ship->heatReserve, 1.0f);
    EXPECT_EQ(world.settle(), "");
    // The flag stays set for some 2.9 seconds, yet its text and its sound each appear once for
    // that player's host.
    std::vector<std::u16string> shown = world.presentation.of(world.hostOf(0), u"floating");
    EXPECT_EQ(std::count(shown.begin(), shown.end(), u"OVERHEAT!"), 1);
    std::vector<std::u16string> sounds = world.presentation.of(world.hostOf(0), u"sound");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), u"overheat"), 1);
}

TEST(PlayerObjectRecoilTest, AWeakerRecoilDuringAStrongerOneIsIgnored)
{
    struct Case {
        float running;
        float left;
        float request;
        float expectedStrength;
    };
    const Case cases[] = {
        {-10.0f, 0.5f, -5.0f, -10.0f},  // weaker: ignored
        {-10.0f, 0.5f, 10.0f, 10.0f},   // equal size: restarts
        {-10.0f, 0.5f, -20.0f, -20.0f}, // stronger: restarts
        {-10.0f, 0.0f, -5.0f, -5.0f},   // none running: taken
    };
    for (const Case& c : cases) {
        PlayerObject ship;
        ship.recoilStrength = c.running;
        ship.recoilLeft = c.left;
        ship.local_recoil(c.request, 3.0f);
        EXPECT_EQ(ship.recoilStrength, c.expectedStrength) << c.request;
        // recoilLeft keeps its 0.5 only when the running recoil stays, as in the weaker case where
        // |-5| is below |-10|. Every other case restarts it at 1.0, including the equal size of 10
        // against -10 and the case with nothing left.
        EXPECT_EQ(ship.recoilLeft, c.expectedStrength == c.running && c.left != 0.0f ? c.left : 1.0f);
    }
}

TEST_F(PlayerObjectTest, AnotherPlayersShipMovesSmoothlyBetweenUpdates)
{
    LockstepWorld world(2);
    join(world);
    ASSERT_TRUE(reach(world, State::STATE_PLAYING));
    ASSERT_EQ(world.settle(), "");
    // Player 2 sweeps right; player 1's machine watches that ship.
    PlayerObject* watched = world.ship(1, world.clients[0].get());
    std::vector<float> seen;
    for (int i = 0; i < 60; ++i) {
        world.controls(1).pointerX = 4.0f * float(i);
        world.frame();
        // Only changes of position are kept, so the count says on how many frames the watched ship
        // moved.
        if (seen.empty() || seen.back() != watched->position.x)
            seen.push_back(watched->position.x);
    }
    // 60 frames hold 12 network ticks: the ship moved on far more frames.
    EXPECT_GT(seen.size(), 30u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    world.frames(100);
    EXPECT_EQ(world.settle(), "");
}
