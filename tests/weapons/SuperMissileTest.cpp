// The super missile: from launch to blast, the crossing of the blast zone in
// one long frame, and the blast on every machine.
#include "weapons/SuperMissile.h"

#include "WeaponWorld.h"

#include "core/ChildIterator.h"
#include "weapons/MissileLauncher.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SuperMissileTest, AFlightThatCrossesTheBlastZoneReachesIt)
{
    struct Row {
        Vec3 from;
        Vec3 to;
        bool bReaches;
    };
    const Row rows[] = {
        {{0, -200, 0}, {0, -100, 0}, false},  // short of the zone
        {{0, -200, 0}, {0, -63, 0}, true},    // ends inside
        {{0, -200, 0}, {0, 300, 0}, true},    // jumps right across
        {{300, 0, 0}, {-300, 0, 0}, true},    // across from the side
        {{0, 63.5f, 0}, {0, 63.5f, 0}, true},  // starts and stays inside
        {{100, 100, 0}, {100, 50, 0}, false},  // passes by beside
        {{-100, 70, 0}, {100, 70, 0}, false},  // across, but 70 above the centre
        {{-100, 60, 0}, {100, 60, 0}, true},   // across, 60 above the centre
    };
    for (const Row& row : rows)
        EXPECT_EQ(SuperMissile::reachesBlastZone(row.from, row.to), row.bReaches) << row.from.x << "," << row.from.y;
}

namespace {

SuperMissile* missileIn(LockstepWorld& world, NetRole& role)
{
    KivBase* layer = world.controller(role)->layer(WorldController::LAYER_PLAYER_SHOT);
    for (ChildIterator walk(layer); !walk.done(); walk.next())
        if (auto* missile = dynamic_cast<SuperMissile*>(walk.current()))
            return missile;
    return nullptr;
}

// The server launches the player's missile at (x, y), as the missile button does.
void launchAt(WeaponWorld& game, float x, float y)
{
    LockstepWorld& world = *game.world;
    world.asServer([&] { world.ship(0)->missileLauncher()->rpcLaunch(x, y); });
}

}  // namespace

TEST(SuperMissileTest, FliesStraightUpFromBelowAndBlowsUpSixtyFourBelowTheCentre)
{
    WeaponWorld game;
    ASSERT_TRUE(game.allPlaying());
    LockstepWorld& world = *game.world;
    launchAt(game, 0.0f, -200.0f);
    SuperMissile* missile = missileIn(world, *world.server);
    ASSERT_NE(missile, nullptr);
    EXPECT_FLOAT_EQ(missile->heading, 1.5707964f);
    EXPECT_EQ(world.controller(*world.server)->statistics.missilesUsed, 1);
    double flown = 0.0;
    Vec3 last;
    while (missileIn(world, *world.server) && !missile->bDead && flown < 3.0) {
        last = missile->position;
        world.frame();
        flown += LockstepWorld::kFrame;
    }
    // 136 units at 25 u/s speeding up by 150 u/s each second: t = 1.19 s.
    EXPECT_NEAR(flown, 1.2, 0.03);
    EXPECT_NEAR(last.x, 0.0f, 1e-3f);
    EXPECT_GT(last.y, -70.0f);
    EXPECT_LT(last.y, -64.0f + 1e-3f);
    EXPECT_EQ(world.settle(), "");
    EXPECT_EQ(missileIn(world, *world.clients[0]), nullptr);
}

TEST(SuperMissileTest, OneLongFrameAcrossTheZoneStillBlowsItUp)
{
    WeaponWorld game;
    ASSERT_TRUE(game.allPlaying());
    LockstepWorld& world = *game.world;
    StandInTarget* target = world.addTarget(200.0f, 150.0f, 20.0f);
    world.frames(10);
    launchAt(game, 0.0f, -100.0f);
    SuperMissile* missile = missileIn(world, *world.server);
    ASSERT_NE(missile, nullptr);
    // 1.5 s in one step: the missile moves from 100 below the centre to 250 above it.
    missile->speed = 200.0f;
    world.asServer([&] { missile->tick(0.0, 1.0); });
    EXPECT_GT(missile->position.y, 64.0f);
    EXPECT_TRUE(missile->bDead);
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(world.settle(), "");
    auto* copy = static_cast<StandInTarget*>(world.clients[0]->findObject(uint32_t(target->objectUID)));
    EXPECT_EQ(copy->hits, 1);
}

TEST(SuperMissileTest, ABlastHitsEveryEnemyOnceAndWipesOutEveryEnemyShotOnEveryMachine)
{
    WeaponWorld game(2);
    ASSERT_TRUE(game.allPlaying());
    LockstepWorld& world = *game.world;
    StandInTarget* twoCircles = world.addTarget(-100.0f, 100.0f, 10.0f, 2);
    StandInTarget* single = world.addTarget(150.0f, 50.0f, 10.0f);
    StandInPickup* pickup = world.addPickup(0.0f, 100.0f, 8.0f, 10);
    // Two enemy shots, made the way the server spawns them.
    world.asServer([&] {
        for (int i = 0; i < 2; ++i) {
            auto* shot = new GameObject;
            world.server->registerObject(shot);
            world.controller(*world.server)->layer(WorldController::LAYER_ENEMY_SHOT)->rpcAddChild(shot);
        }
    });
    world.frames(20);
    launchAt(game, 0.0f, 30.0f);
    world.frames(2);
    EXPECT_EQ(missileIn(world, *world.server), nullptr);
    EXPECT_EQ(twoCircles->hits, 1);
    EXPECT_EQ(single->hits, 1);
    EXPECT_FALSE(pickup->bDead);
    EXPECT_EQ(world.settle(), "");
    for (NetRole* role : world.roles()) {
        EXPECT_EQ(world.controller(*role)->layer(WorldController::LAYER_ENEMY_SHOT)->countChildren(), 0);
        auto* copy = static_cast<StandInTarget*>(role->findObject(uint32_t(single->objectUID)));
        EXPECT_EQ(copy->hits, 1);
    }
    for (size_t i = 0; i < world.clients.size(); ++i) {
        std::vector<std::u16string> sounds = world.presentation.of(world.hostOf(int(i)), u"sound");
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), u"missileLaunch"), 1);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), u"explosionMissile"), 1);
        EXPECT_EQ(world.controller(*world.clients[i])->shakes, 1);
    }
}

TEST(SuperMissileTest, MissilesAndFireAgreeOverALossyLineAndWithLooksDrawingOnClients)
{
    // 30 % of the datagrams lost, 200 +- 100 ms late.
    WeaponWorld game(2, NetRole::GAME_LOCAL, kLossyLine);
    game.world->extraClientDraws = 2;
    ASSERT_TRUE(game.allPlaying(60.0));
    LockstepWorld& world = *game.world;
    world.addTarget(-50.0f, 20.0f, 10.0f);
    world.addTarget(50.0f, 20.0f, 10.0f);
    world.asServer([&] { world.player(0)->setMissiles(2); });
    // The first ship fires its gatling and its missiles, the second its laser.
    game.giveWeapon(0, Weapon::WEAPON_GATLING, 9);
    game.giveWeapon(1, Weapon::WEAPON_LASER, 9);
    world.controls(0).bMissileKey = true;
    world.controls(0).bFireKey = true;
    world.controls(1).bFireKey = true;
    world.frames(300);
    world.controls(0).bMissileKey = false;
    world.controls(0).bFireKey = false;
    world.controls(1).bFireKey = false;
    EXPECT_EQ(world.settle(60.0), "");
    EXPECT_GE(world.controller(*world.server)->statistics.missilesUsed, 1);
}
