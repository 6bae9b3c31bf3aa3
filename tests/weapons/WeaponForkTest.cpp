// The fork's volleys: the rows of the levels, and the pairs breathing open and
// shut over four volleys.
#include "weapons/WeaponFork.h"

#include "VolleyCheck.h"
#include "WeaponWorld.h"

#include <gtest/gtest.h>

namespace {

Volley forkVolleyAt(int32_t level, int32_t counter = 1)
{
    WeaponFork weapon;
    weapon.level = level;
    weapon.shotCounter = counter;
    return weapon.volley();
}

// Up turned by pi/64, pi/32 + pi/64 (wobble 1 of pi/32 is pi/16), ...
constexpr float kRightA = 1.5217090f, kLeftA = 1.6198837f;  // pi/64

}  // namespace

TEST(WeaponForkTest, EachLevelFiresItsRowAtWobbleZero)
{
    const VolleyRow rows[] = {
        {0, {{0, 0, 0, kUp}}},
        {1, {{0, 7, 0, kRightA}, {0, -7, 0, kLeftA}}},
        {2, {{0, 0, 0, kUp}, {0, 10, -5, kRightA}, {0, -10, -5, kLeftA}}},
        {3, {{0, 0, 0, kUp}, {0, 10, -5, kRight1}, {0, -10, -5, kLeft1}}},
        {4, {{1, 0, 0, kUp}, {0, 10, -5, kRight1}, {0, -10, -5, kLeft1}}},
        {5, {{0, 0, 0, kUp}, {0, 10, -5, kRight1}, {0, -10, -5, kLeft1}, {0, 20, -10, kRight2}, {0, -20, -10, kLeft2}}},
        {8, {{1, 0, 0, kUp}, {1, 10, -5, kRight1}, {1, -10, -5, kLeft1}, {0, 20, -10, kRight2}, {0, -20, -10, kLeft2}}},
        {9, {{0, 0, 0, kUp}, {1, 10, -5, kRight1}, {1, -10, -5, kLeft1}, {1, 20, -10, kRight2}, {1, -20, -10, kLeft2}}},
        {11, {{1, 0, 0, kUp}, {1, 10, -5, kRight1}, {1, -10, -5, kLeft1}, {1, 20, -10, kRight2}, {1, -20, -10, kLeft2}}},
        {20,
         {{1, 0, 0, kUp},
          {1, 10, -5, kRight1},
          {1, -10, -5, kLeft1},
          {1, 20, -10, kRight2},
          {1, -20, -10, kLeft2},
          {0, 30, -15, kRight3},
          {0, -30, -15, kLeft3}}},
    };
    for (const VolleyRow& row : rows) {
        SCOPED_TRACE(row.level);
        expectVolley(forkVolleyAt(row.level), row.shots);
    }
}

TEST(WeaponForkTest, PairsBreatheOverFourVolleys)
{
    // Inner pair of level 3 (right, left) on volleys 0 to 4; then the cycle repeats.
    const std::pair<float, float> inner[] = {
        {kUp, kUp}, {kRight1, kLeft1}, {kRight2, kLeft2}, {kRight1, kLeft1}, {kUp, kUp}};
    for (int32_t counter = 0; counter < 5; ++counter) {
        Volley shots = forkVolleyAt(3, counter);
        ASSERT_EQ(shots.size(), 3u);
        EXPECT_NEAR(shots[1].angle, inner[counter].first, 1e-6f) << counter;
        EXPECT_NEAR(shots[2].angle, inner[counter].second, 1e-6f) << counter;
    }
    // The lone centre shot of level 0 leans left and right by pi/64.
    const float centre[] = {kRightA, kUp, kLeftA, kUp};
    for (int32_t counter = 0; counter < 4; ++counter)
        EXPECT_NEAR(forkVolleyAt(0, counter)[0].angle, centre[counter], 1e-6f) << counter;
    // The wide pair from level 20 at wobble 1 flies at twice 3 pi/32.
    Volley wide = forkVolleyAt(20, 2);
    EXPECT_NEAR(wide[5].angle, 1.5707964f - 0.58904862f, 1e-6f);
    EXPECT_NEAR(wide[6].angle, 1.5707964f + 0.58904862f, 1e-6f);
}

TEST(WeaponForkTest, AMachineThatJoinsLateContinuesTheVolleyCount)
{
    WeaponWorld game;
    ASSERT_TRUE(game.allPlaying());
    LockstepWorld& world = *game.world;
    game.giveWeapon(0, Weapon::WEAPON_FORK, 3);
    world.controls(0).bFireKey = true;
    world.frames(100);
    world.controls(0).bFireKey = false;
    auto* fork = static_cast<WeaponFork*>(game.weapon(0));
    ASSERT_GT(fork->shotCounter, 2);
    world.addClient();
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 20.0));
    EXPECT_EQ(world.settle(), "");
    auto* copy = static_cast<WeaponFork*>(game.weapon(0, world.clients[1].get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->shotCounter, fork->shotCounter);
    EXPECT_EQ(copy->level, 3);
}
