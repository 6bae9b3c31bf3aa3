// The default weapon's volleys at every level.
#include "weapons/WeaponDefault.h"

#include "VolleyCheck.h"

#include <gtest/gtest.h>

namespace {

// Builds a fresh weapon for each call, so the volley depends on the level alone.
Volley defaultVolleyAt(int32_t level)
{
    WeaponDefault weapon;
    weapon.level = level;
    return weapon.volley();
}

}  // namespace

TEST(WeaponDefaultTest, EachLevelFiresItsRow)
{
    // Each spot is tier, dx, dy, angle. A negative level fires nothing. Each new pair first
    // appears at tier 0, and later levels raise the centre shot and then the pairs to tier 1.
    // Level 20 adds a third pair.
    const VolleyRow rows[] = {
        {-1, {}},
        {0, {{0, 0, 0, kUp}}},
        {1, {{0, 7, 0, kUp}, {0, -7, 0, kUp}}},
        {2, {{0, 0, 0, kUp}, {0, 10, -5, kUp}, {0, -10, -5, kUp}}},
        {3, {{0, 0, 0, kUp}, {0, 10, -5, kRight1}, {0, -10, -5, kLeft1}}},
        {4, {{1, 0, 0, kUp}, {0, 10, -5, kRight1}, {0, -10, -5, kLeft1}}},
        {5, {{0, 0, 0, kUp}, {0, 10, -5, kRight1}, {0, -10, -5, kLeft1}, {0, 20, -10, kRight2}, {0, -20, -10, kLeft2}}},
        {6, {{1, 0, 0, kUp}, {0, 10, -5, kRight1}, {0, -10, -5, kLeft1}, {0, 20, -10, kRight2}, {0, -20, -10, kLeft2}}},
        {7, {{0, 0, 0, kUp}, {1, 10, -5, kRight1}, {1, -10, -5, kLeft1}, {0, 20, -10, kRight2}, {0, -20, -10, kLeft2}}},
        {8, {{1, 0, 0, kUp}, {1, 10, -5, kRight1}, {1, -10, -5, kLeft1}, {0, 20, -10, kRight2}, {0, -20, -10, kLeft2}}},
        {9, {{0, 0, 0, kUp}, {1, 10, -5, kRight1}, {1, -10, -5, kLeft1}, {1, 20, -10, kRight2}, {1, -20, -10, kLeft2}}},
        {10, {{1, 0, 0, kUp}, {1, 10, -5, kRight1}, {1, -10, -5, kLeft1}, {1, 20, -10, kRight2}, {1, -20, -10, kLeft2}}},
        {20,
         {{1, 0, 0, kUp},
          {1, 10, -5, kRight1},
          {1, -10, -5, kLeft1},
          {1, 20, -10, kRight2},
          {1, -20, -10, kLeft2},
          {1, 20, -10, kRight3},
          {1, -20, -10, kLeft3}}},
    };
    for (const VolleyRow& row : rows) {
        SCOPED_TRACE(row.level);
        expectVolley(defaultVolleyAt(row.level), row.shots);
    }
}

TEST(WeaponDefaultTest, LevelsShareRowsAboveNine)
{
    // Levels from 10 to 19 fire level 10's row, and levels from 20 up fire level 20's row.
    expectVolley(defaultVolleyAt(15), defaultVolleyAt(10));
    expectVolley(defaultVolleyAt(19), defaultVolleyAt(10));
    expectVolley(defaultVolleyAt(25), defaultVolleyAt(20));
    const size_t counts[] = {1, 2, 3, 3, 3, 5, 5, 5, 5, 5, 5, 7};
    // The index maps 0 to 9 to themselves, 10 to level 10 and 11 to level 20, so the last count,
    // 7, belongs to level 20.
    for (int32_t row = 0; row < 12; ++row)
        EXPECT_EQ(defaultVolleyAt(row < 10 ? row : row == 10 ? 10 : 20).size(), counts[row]) << row;
}
