// The gatling's volleys: the rows of the levels, alternating narrow and wide.
#include "weapons/WeaponGatling.h"

#include "VolleyCheck.h"

#include <gtest/gtest.h>

namespace {

Volley gatlingVolleyAt(int32_t level, int32_t counter)
{
    WeaponGatling weapon;
    weapon.level = level;
    weapon.shotCounter = counter;
    return weapon.volley();
}

// One expected volley: the weapon level, the shot counter before firing, and each shot's spot in
// the order volley() lists them.
struct GatlingVolleyRow {
    int32_t level;
    int32_t counter;
    std::vector<ShotSpot> shots;
};

}  // namespace

TEST(WeaponGatlingTest, EachLevelFiresItsRow)
{
    // Volley 0: side -1, wobble -1; volley 1: side +1, wobble 0; volley 2: side -1, wobble 1.
    const GatlingVolleyRow rows[] = {
        {0, 0, {{0, -10, 10, kUp}}},
        {0, 1, {{0, 10, 10, kUp}}},
        {1, 0, {{0, -8, 10, kUp}, {0, 8, 10, kUp}}},
        {1, 1, {{0, -12, 10, kUp}, {0, 12, 10, kUp}}},
        {2, 0, {{0, -2, 10, kUp}, {0, -8, 10, kUp}, {0, 8, 10, kUp}}},
        {2, 2, {{0, 2, 10, kUp}, {0, -8, 10, kUp}, {0, 8, 10, kUp}}},
        {3, 1, {{0, -12, 10, kUp}, {0, 12, 10, kUp}, {0, -20, -15, kUp}, {0, 20, -15, kUp}}},
        {4, 0, {{1, -8, 10, kUp}, {0, 8, 10, kUp}, {0, -16, -15, kUp}, {0, 16, -15, kUp}}},
        {6, 0, {{1, -8, 10, kUp}, {1, 8, 10, kUp}, {1, -16, -15, kUp}, {0, 16, -15, kUp}}},
        {8, 0, {{2, -8, 10, kUp}, {1, 8, 10, kUp}, {1, -16, -15, kUp}, {1, 16, -15, kUp}}},
        {9, 0, {{2, -8, 10, kUp}, {2, 8, 10, kUp}, {1, -16, -15, kUp}, {1, 16, -15, kUp}}},
        {13, 1, {{2, -12, 10, kUp}, {2, 12, 10, kUp}, {2, -20, -15, kUp}, {2, 20, -15, kUp}}},
        {30, 1, {{2, -12, 10, kUp}, {2, 12, 10, kUp}, {2, -20, -15, kUp}, {2, 20, -15, kUp}, {2, 0, 10, kUp}}},
    };
    for (const GatlingVolleyRow& row : rows) {
        // The trace packs both keys into one number; for example, level 13 with counter 1 shows as
        // 1301 when a check fails.
        SCOPED_TRACE(row.level * 100 + row.counter);
        expectVolley(gatlingVolleyAt(row.level, row.counter), row.shots);
    }
    // Only sizes are checked here, all at counter 0. Rows 0 to 9 use levels 0 to 9, row 10 uses
    // level 10 and row 11 uses level 20. So level 10 still fires four shots, and level 20 is the
    // first level with five.
    const size_t counts[] = {1, 2, 3, 4, 4, 4, 4, 4, 4, 4, 4, 5};
    for (int32_t row = 0; row < 12; ++row)
        EXPECT_EQ(gatlingVolleyAt(row < 10 ? row : row == 10 ? 10 : 20, 0).size(), counts[row]) << row;
}
