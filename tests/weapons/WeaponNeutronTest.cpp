// The neutron gun's volleys at every level: every bullet straight up.
#include "weapons/WeaponNeutron.h"

#include "VolleyCheck.h"

#include <gtest/gtest.h>

namespace {

// Same bare-weapon helper as for the gatling, but without a shot counter.
Volley neutronVolleyAt(int32_t level)
{
    WeaponNeutron weapon;
    weapon.level = level;
    return weapon.volley();
}

}  // namespace

TEST(WeaponNeutronTest, EachLevelFiresItsRow)
{
    // The bullet count grows from one to five. Level 2 fires a pair with no centre bullet, levels
    // 3 to 7 fire three, and level 8 and up fire five. From level 21 the outer pair sits at ±26
    // instead of ±24.
    const VolleyRow rows[] = {
        {0, {{0, 0, 0, kUp}}},
        {1, {{1, 0, 0, kUp}}},
        {2, {{0, 10, -5, kUp}, {0, -10, -5, kUp}}},
        {3, {{1, 0, 0, kUp}, {0, 14, -5, kUp}, {0, -14, -5, kUp}}},
        {4, {{0, 0, 0, kUp}, {1, 14, -5, kUp}, {1, -14, -5, kUp}}},
        {5, {{1, 0, 0, kUp}, {1, 14, -5, kUp}, {1, -14, -5, kUp}}},
        {6, {{2, 0, 0, kUp}, {1, 14, -5, kUp}, {1, -14, -5, kUp}}},
        {7, {{1, 0, 0, kUp}, {2, 14, -5, kUp}, {2, -14, -5, kUp}}},
        {8, {{2, 0, 5, kUp}, {1, 14, -5, kUp}, {1, -14, -5, kUp}, {0, 24, -10, kUp}, {0, -24, -10, kUp}}},
        {9, {{2, 0, 5, kUp}, {1, 14, -5, kUp}, {1, -14, -5, kUp}, {1, 24, -10, kUp}, {1, -24, -10, kUp}}},
        {12, {{2, 0, 5, kUp}, {2, 14, -5, kUp}, {2, -14, -5, kUp}, {1, 24, -10, kUp}, {1, -24, -10, kUp}}},
        {21, {{2, 0, 5, kUp}, {2, 14, -5, kUp}, {2, -14, -5, kUp}, {2, 26, -10, kUp}, {2, -26, -10, kUp}}},
    };
    for (const VolleyRow& row : rows) {
        SCOPED_TRACE(row.level);
        expectVolley(neutronVolleyAt(row.level), row.shots);
    }
    // Level -1, the level a newly created weapon starts at, fires nothing.
    EXPECT_TRUE(neutronVolleyAt(-1).empty());
}
