// The beam weapons: their beams by level, switched on and off on every machine
// with the button, striking once a fire period on the server.
#include "weapons/BeamWeapon.h"

#include "WeaponWorld.h"

#include "core/ChildIterator.h"
#include "weapons/BulletLightning.h"
#include "weapons/FlareShot.h"
#include "weapons/WeaponLightning.h"
#include "weapons/WeaponPlasma.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The right and left angles lie the same 0.0981748 either side of the up angle, so a spread pair
// of beams is symmetric about straight up.
constexpr float kUpAngle = 1.5707964f, kRightAngle = 1.4726216f, kLeftAngle = 1.6689712f;

// Offsets, damage and intensity must match exactly; only the angle is allowed a 1e-6 tolerance. A
// size mismatch stops the check before any indexing.
void expectBeams(const std::vector<BeamWeapon::Beam>& actual, const std::vector<BeamWeapon::Beam>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].dx, expected[i].dx);
        EXPECT_EQ(actual[i].dy, expected[i].dy);
        EXPECT_NEAR(actual[i].angle, expected[i].angle, 1e-6f);
        EXPECT_EQ(actual[i].damage, expected[i].damage);
        EXPECT_EQ(actual[i].intensity, expected[i].intensity);
    }
}

// Collects the weapon's children in walk order; a child that is not a FlareShot comes back as
// null, which is why callers assert on null before use.
std::vector<FlareShot*> beamsOf(Weapon* weapon)
{
    std::vector<FlareShot*> found;
    for (ChildIterator walk(weapon); !walk.done(); walk.next())
        found.push_back(dynamic_cast<FlareShot*>(walk.current()));
    return found;
}

}  // namespace

TEST(WeaponLightningTest, EachLevelSpreadsItsBeams)
{
    struct Row {
        int32_t level;
        std::vector<BeamWeapon::Beam> beams;
    };
    // Level -1 yields no beams; levels 0 to 5 give one beam straight up, 6 to 17 a mirrored pair,
    // and 20 three beams at full intensity.
    const Row rows[] = {
        {-1, {}},
        {0, {{0, 20, kUpAngle, 40, 0.5f}}},
        {3, {{0, 20, kUpAngle, 220, 0.8f}}},
        {5, {{0, 20, kUpAngle, 390, 1.0f}}},
        {6, {{10, 10, kRightAngle, 245, 0.6f}, {-10, 10, kLeftAngle, 245, 0.6f}}},
        {9, {{10, 10, kRightAngle, 425, 0.9f}, {-10, 10, kLeftAngle, 425, 0.9f}}},
        {17, {{10, 10, kRightAngle, 495, 1.0f}, {-10, 10, kLeftAngle, 495, 1.0f}}},
        {20, {{0, 20, kUpAngle, 500, 1.0f}, {18, -15, kRightAngle, 500, 1.0f}, {-18, -15, kLeftAngle, 500, 1.0f}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        expectBeams(WeaponLightning::beams(row.level), row.beams);
    }
    EXPECT_FLOAT_EQ(WeaponLightning::kConeAngle, 0.1963495f);
}

TEST(WeaponPlasmaTest, OneBeamWhoseDamageGrowsWithTheLevel)
{
    const int32_t damage[] = {200, 400, 550, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1600};
    const float intensity[] = {0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 0.95f, 1.0f, 1.25f};
    for (int32_t row = 0; row < 12; ++row) {
        // Rows 0 to 9 are levels 0 to 9, row 10 is level 15 and row 11 is level 20; so level 15
        // expects 1400 damage at intensity 1.0.
        int32_t level = row < 10 ? row : row == 10 ? 15 : 20;
        expectBeams(WeaponPlasma::beams(level), {{0, 20, kUpAngle, damage[row], intensity[row]}});
    }
    EXPECT_TRUE(WeaponPlasma::beams(-1).empty());
    EXPECT_FLOAT_EQ(WeaponPlasma::kConeAngle, 0.3926991f);
}

TEST(BeamWeaponTest, BeamsAreLaunchedWithTheirRowOnEveryMachine)
{
    WeaponWorld game;
    ASSERT_TRUE(game.allPlaying());
    game.giveWeapon(0, Weapon::WEAPON_LIGHTNING, 20);
    game.world->frames(2);
    // Level 20 should launch the three beams of its row, each a BulletLightning carrying the row's
    // damage and the lightning cone angle.
    std::vector<FlareShot*> beams = beamsOf(game.weapon(0));
    ASSERT_EQ(beams.size(), 3u);
    for (FlareShot* beam : beams) {
        ASSERT_NE(beam, nullptr);
        EXPECT_EQ(beam->getRuntimeClass(), &BulletLightning::classRecord);
        EXPECT_EQ(beam->damage, 500);
        EXPECT_FLOAT_EQ(beam->coneAngle, 0.1963495f);
    }
    // The second beam sits at the second row entry's offset, (18, -15).
    EXPECT_FLOAT_EQ(beams[1]->position.x, 18.0f);
    EXPECT_FLOAT_EQ(beams[1]->position.y, -15.0f);
    EXPECT_EQ(game.world->settle(), "");
}

TEST(BeamWeaponTest, HoldingFireSwitchesTheBeamsOnEverywhereAndStrikesEveryPeriod)
{
    WeaponWorld game;
    ASSERT_TRUE(game.allPlaying());
    game.giveWeapon(0, Weapon::WEAPON_PLASMA, 0);
    game.world->frames(2);
    PlayerObject* ship = game.world->ship(0);
    // The target is placed 120 units ahead of the ship so the single plasma beam can reach it.
    StandInTarget* target = game.world->addTarget(ship->position.x, ship->position.y + 120.0f, 20.0f);
    game.world->frames(5);
    NetRole& client = *game.world->clients[0];
    game.world->controls(0).bFireKey = true;
    // Waiting on the client's weapon rather than the server's proves the switch-on has travelled
    // over the network; the server side is checked after.
    ASSERT_TRUE(game.world->runUntil([&] { return beamsOf(game.weapon(0, &client))[0]->bFiring; }, 5.0));
    EXPECT_TRUE(beamsOf(game.weapon(0))[0]->bFiring);
    game.world->frames(100);
    game.world->controls(0).bFireKey = false;
    ASSERT_TRUE(game.world->runUntil([&] { return !beamsOf(game.weapon(0, &client))[0]->bFiring; }, 5.0));
    EXPECT_FALSE(beamsOf(game.weapon(0))[0]->bFiring);
    // About one strike every 0.2 s over the second and a bit the button was held.
    EXPECT_GE(target->hits, 5);
    EXPECT_LE(target->hits, 8);
    EXPECT_EQ(game.world->settle(), "");
    // After settling, the client's copy of the target is looked up by its UID; its hit count must
    // equal the server's, since strikes happen only on the server.
    auto* copy = static_cast<StandInTarget*>(client.findObject(uint32_t(target->objectUID)));
    EXPECT_EQ(copy->hits, target->hits);
}
