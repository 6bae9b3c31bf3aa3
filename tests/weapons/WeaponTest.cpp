// The weapon base and its factory: the weapon of each type, the pattern rows
// of the levels, the fire timing and heat on the server, the level kept in the
// profile, and what a peer may not send.
#include "weapons/Weapon.h"

#include "WeaponWorld.h"

#include "app/ProfileData.h"
#include "core/Packet.h"
#include "weapons/WeaponDefault.h"
#include "weapons/WeaponLaser.h"
#include "weapons/WeaponLightning.h"
#include "weapons/WeaponNeutron.h"
#include "weapons/WeaponPlasma.h"
#include "weapons/WeaponSetLevelCall.h"
#include "world/WorldProfile.h"

#include "support/PacketBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row per weapon type: the class the factory must build and the timing and heat values it must
// set.
struct WeaponKind {
    int32_t type;
    const RuntimeClass* runtimeClass;
    double firePeriod;
    float heatPerShot;
    // Ticks of 1/16 s from one shot to the next while the button stays held.
    int ticksPerShot;
};
// ticksPerShot is the first whole tick not before firePeriod. For example, 0.35 s gives 6 ticks
// (0.375 s), 0.095 s gives 2 ticks and 0.3 s gives 5 ticks.
const WeaponKind kKinds[] = {
    {0, &WeaponDefault::classRecord, 0.25, 0.125f, 4},   {1, &WeaponNeutron::classRecord, 0.35, 0.15f, 6},
    {2, &WeaponLaser::classRecord, 0.35, 0.175f, 6},     {3, &WeaponGatling::classRecord, 0.095, 0.05f, 2},
    {4, &WeaponLightning::classRecord, 0.2, 0.085f, 4},  {5, &WeaponPlasma::classRecord, 0.2, 0.13f, 4},
    {6, &WeaponFork::classRecord, 0.3, 0.125f, 5},
};

}  // namespace

TEST(WeaponTest, EachTypeMakesItsOwnClassWithItsTiming)
{
    for (const WeaponKind& kind : kKinds) {
        // createByType hands back an owned pointer; the unique_ptr frees it on each pass of the
        // loop.
        std::unique_ptr<Weapon> made(Weapon::createByType(kind.type));
        EXPECT_EQ(made->getRuntimeClass(), kind.runtimeClass);
        EXPECT_EQ(made->type, kind.type);
        EXPECT_EQ(made->firePeriod, kind.firePeriod) << kind.type;
        EXPECT_EQ(made->heatPerShot, kind.heatPerShot) << kind.type;
        // Every type shares the same 0.1 s press gap, starts at level -1 and has no owner until it
        // is equipped.
        EXPECT_EQ(made->pressGap, 0.1);
        EXPECT_EQ(made->level, -1);
        EXPECT_EQ(made->findOwner(), nullptr);
    }
}

TEST(WeaponTest, AnUnknownTypeIsAFatalError)
{
    // EXPECT_DEATH matches the message as a regex, so the dot is escaped. Types 0 to 6 are valid,
    // so 7 and -1 lie just past each end.
    EXPECT_DEATH(Weapon::createByType(7), "Unknown weapon type\\.");
    EXPECT_DEATH(Weapon::createByType(-1), "Unknown weapon type\\.");
}

TEST(WeaponTest, LevelsShareTheirRowsFromTenAndFromTwenty)
{
    // Negative levels map to row -1, and levels 0 to 9 map to themselves. Levels 10 to 19 share
    // row 10 and levels from 20 up share row 11; for example, 15 gives 10 and 1000 gives 11.
    const std::pair<int32_t, int32_t> rows[] = {{-1, -1}, {-5, -1}, {0, 0},   {7, 7},   {9, 9},   {10, 10},
                                                {15, 10}, {19, 10}, {20, 11}, {25, 11}, {1000, 11}};
    for (auto [level, row] : rows)
        EXPECT_EQ(Weapon::patternRow(level), row) << level;
}

namespace {

// One ship in play with a weapon of the kind; the test ticks the server's
// weapon by hand on its own clock, in steps of 1/16 s.
class WeaponTimingTest : public testing::Test {
protected:
    // Gives player 0 the weapon and waits five frames so the ship holds it. It then fills the heat
    // reserve to 1 and clears both fire inputs, so only tickAt drives firing from then on. A
    // failed assert here returns from this helper only.
    void equip(int32_t type, int32_t level = 0)
    {
        ASSERT_TRUE(game.allPlaying());
        game.giveWeapon(0, type, level);
        game.world->frames(5);
        weapon = game.weapon(0);
        ship = game.world->ship(0);
        ASSERT_NE(weapon, nullptr);
        ASSERT_EQ(weapon->type, type);
        ship->heatReserve = 1.0f;
        game.world->controls(0).bFireKey = false;
        game.world->player(0)->input.bFireHeld = false;
    }
    // One tick of the server's weapon at now, the button held or not; whether it shot.
    bool tickAt(double at, bool bHeld)
    {
        game.world->player(0)->input.bFireHeld = bHeld;
        // A shot is detected only by lastShotTime changing during the tick.
        double before = weapon->lastShotTime;
        // The step passed is the time since the previous tickAt, which is why now is updated
        // afterwards.
        game.world->asServer([&] { weapon->tick(at, at - now); });
        now = at;
        return weapon->lastShotTime != before;
    }

    WeaponWorld game;
    Weapon* weapon = nullptr;
    PlayerObject* ship = nullptr;
    // Starting at 100 puts a lastShotTime of 0 far outside the press gap.
    double now = 100.0;
};

}  // namespace

TEST_F(WeaponTimingTest, HeldFireShootsAtOnceForHalfTheHeatThenEveryPeriod)
{
    for (const WeaponKind& kind : kKinds) {
        SCOPED_TRACE(kind.type);
        equip(kind.type);
        now = 100.0;
        // A last shot at time 0 means the press gap has long passed, so the first held tick must
        // shoot.
        weapon->lastShotTime = 0.0;
        ASSERT_TRUE(tickAt(100.0, true));
        EXPECT_TRUE(weapon->bFiring);
        // The first shot of a press costs half the heat; for the default weapon that leaves 1 -
        // 0.0625.
        EXPECT_FLOAT_EQ(ship->heatReserve, 1.0f - kind.heatPerShot / 2.0f);
        std::vector<int> shotTicks;
        for (int tick = 1; tick <= 12; ++tick)
            if (tickAt(100.0 + tick / 16.0, true))
                shotTicks.push_back(tick);
        std::vector<int> expected;
        // For example, the default weapon's 4 ticks give shots at ticks 4, 8 and 12, and the
        // gatling's 2 ticks give ticks 2, 4, …, 12.
        for (int tick = kind.ticksPerShot; tick <= 12; tick += kind.ticksPerShot)
            expected.push_back(tick);
        EXPECT_EQ(shotTicks, expected);
        // Every shot after the first costs full heat. For the default weapon the reserve ends at 1
        // - 0.0625 - 3 × 0.125 = 0.5625.
        EXPECT_FLOAT_EQ(ship->heatReserve, 1.0f - kind.heatPerShot / 2.0f - float(expected.size()) * kind.heatPerShot);
    }
}

TEST_F(WeaponTimingTest, ANewPressWaitsATenthOfASecondAfterTheLastShot)
{
    equip(Weapon::WEAPON_DEFAULT);
    weapon->lastShotTime = 0.0;
    ASSERT_TRUE(tickAt(100.0, true));
    // Letting go after 1/32 s shoots nothing and stops the firing.
    EXPECT_FALSE(tickAt(100.03125, false));
    EXPECT_FALSE(weapon->bFiring);
    // A new press 0.0625 s after the last shot, and again at 0.09375 s, is still inside the 0.1 s
    // gap. At 0.125 s the gap has passed and the weapon shoots.
    EXPECT_FALSE(tickAt(100.0625, true));
    EXPECT_FALSE(weapon->bFiring);
    EXPECT_FALSE(tickAt(100.09375, true));
    EXPECT_TRUE(tickAt(100.125, true));
    // Both shots begin a press, so each costs half of the default weapon's 0.125.
    EXPECT_FLOAT_EQ(ship->heatReserve, 1.0f - 0.0625f - 0.0625f);
}

TEST_F(WeaponTimingTest, APressThatArrivesWithItsReleaseStillShoots)
{
    // The server saw the press and the release in one frame: the button is
    // up, yet the trigger was pulled.
    equip(Weapon::WEAPON_DEFAULT);
    weapon->lastShotTime = 0.0;
    // A pressed flag with the button up stands for a press and its release seen in the same frame.
    game.world->player(0)->input.bFirePressed = true;
    EXPECT_TRUE(tickAt(100.0, false));
    EXPECT_FLOAT_EQ(ship->heatReserve, 1.0f - 0.0625f);
    game.world->player(0)->input.bFirePressed = false;
    // With neither flag set, nothing fires and firing stays off.
    EXPECT_FALSE(tickAt(100.0625, false));
    EXPECT_FALSE(weapon->bFiring);
    // While held fire goes on, a release and a new press in one frame pull
    // it again: a shot at once for half the heat.
    ASSERT_TRUE(tickAt(101.0, true));
    // 0.125 s after that shot is still inside the 0.25 s period.
    EXPECT_FALSE(tickAt(101.125, true));
    game.world->player(0)->input.bFirePressed = true;
    // This shot comes 0.1875 s after the last one, before the period but past the gap. The reserve
    // has now paid three half-shots.
    EXPECT_TRUE(tickAt(101.1875, true));
    EXPECT_FLOAT_EQ(ship->heatReserve, 1.0f - 3.0f * 0.0625f);
}

TEST_F(WeaponTimingTest, AnOverheatedShipOrOneNotInPlayNeverFires)
{
    equip(Weapon::WEAPON_DEFAULT);
    weapon->lastShotTime = 0.0;
    ASSERT_TRUE(tickAt(100.0, true));
    // While overheated, ten held ticks shoot nothing and firing turns off.
    ship->bOverheated = true;
    for (int tick = 1; tick <= 10; ++tick)
        EXPECT_FALSE(tickAt(100.0 + tick / 16.0, true));
    EXPECT_FALSE(weapon->bFiring);
    ship->bOverheated = false;
    // A ship that is still entering blocks firing in the same way.
    ship->state = PlayerObject::STATE_ENTERING;
    for (int tick = 11; tick <= 20; ++tick)
        EXPECT_FALSE(tickAt(100.0 + tick / 16.0, true));
    ship->state = PlayerObject::STATE_PLAYING;
    // Once the ship is playing again, the first held tick far past the gap shoots.
    EXPECT_TRUE(tickAt(102.0, true));
}

TEST_F(WeaponTimingTest, AClientsCopyNeverDecidesAShot)
{
    equip(Weapon::WEAPON_DEFAULT);
    NetRole& client = *game.world->clients[0];
    Weapon* copy = game.weapon(0, &client);
    game.world->player(0, &client)->input.bFireHeld = true;
    // The client's copy is ticked twenty times under the client role with the button held.
    game.world->asRole(client, [&] {
        for (int tick = 0; tick < 20; ++tick)
            copy->tick(100.0 + tick / 16.0, 1.0 / 16.0);
    });
    EXPECT_FALSE(copy->bFiring);
    // The copy's lastShotTime stays at its starting 0, so no shot was decided on the client.
    EXPECT_EQ(copy->lastShotTime, 0.0);
}

TEST_F(WeaponTimingTest, HoldingTheButtonFiresOnEveryMachineAlike)
{
    ASSERT_TRUE(game.allPlaying());
    game.world->controls(0).bFireKey = true;
    // 150 frames of held fire go through the real input path; settle() then compares every
    // machine.
    game.world->frames(150);
    game.world->controls(0).bFireKey = false;
    EXPECT_GT(game.world->controller(*game.world->server)->statistics.shotsFired, 0);
    EXPECT_EQ(game.world->settle(), "");
}

TEST(WeaponLossyLineTest, EveryTapOfTheFireButtonShootsOverALossyLine)
{
    // Over a line that loses datagrams the client's records arrive in
    // bunches, a tap's press and release often in one frame of the server.
    // (A press whose release is held up longer than a held shot's period
    // shoots twice, as a button held that long does.)
    WeaponWorld game(1, NetRole::GAME_LOCAL, kLossyLine);
    ASSERT_TRUE(game.allPlaying());
    constexpr int32_t kTaps = 30;
    // Each tap is one frame pressed and 49 frames up, so there are 50 frames per tap. The closing
    // 300 frames let late records arrive.
    for (int32_t tap = 0; tap < kTaps; ++tap) {
        game.world->controls(0).bFireKey = true;
        game.world->frame();
        game.world->controls(0).bFireKey = false;
        game.world->frames(49);
    }
    game.world->frames(300);
    // The server must count at least one shot per tap.
    EXPECT_GE(game.world->controller(*game.world->server)->statistics.shotsFired, kTaps);
    EXPECT_EQ(game.world->settle(), "");
}

TEST(WeaponProfileTest, ALocalGameRemembersLevelsAboveZero)
{
    ProfileData profile;
    profile.lastWeaponLevel = 9;
    // The world reads this profile while the games run. It is cleared at the end, before the local
    // profile goes out of scope.
    WorldProfile::setCurrent(&profile);
    {
        WeaponWorld game;
        ASSERT_TRUE(game.allPlaying());
        EXPECT_EQ(profile.lastWeaponLevel, 9);  // the first weapon is level 0
        game.giveWeapon(0, Weapon::WEAPON_NEUTRON, 3);
        // A level 3 weapon in a local game is written to the profile.
        EXPECT_EQ(profile.lastWeaponLevel, 3);
        game.giveWeapon(0, Weapon::WEAPON_NEUTRON, 0);
        // A level 0 weapon leaves the stored 3 unchanged.
        EXPECT_EQ(profile.lastWeaponLevel, 3);
    }
    {
        WeaponWorld game(1, NetRole::GAME_LAN);
        ASSERT_TRUE(game.allPlaying());
        game.giveWeapon(0, Weapon::WEAPON_NEUTRON, 7);
        game.world->frames(10);
        // In a LAN game a new level is not stored, so the profile still holds 3.
        EXPECT_EQ(profile.lastWeaponLevel, 3);
    }
    WorldProfile::setCurrent(nullptr);
}

TEST(WeaponReaderTest, APeersNegativeLevelIsRefused)
{
    WeaponWorld game;
    ASSERT_TRUE(game.allPlaying());
    // A set-level call as a peer would send it, judged against client 0's role. Level 0 passes and
    // -1 is refused.
    WeaponSetLevelCall call;
    call.target = game.weapon(0);
    call.level = 0;
    EXPECT_TRUE(call.acceptsReceived(*game.world->clients[0]));
    call.level = -1;
    EXPECT_FALSE(call.acceptsReceived(*game.world->clients[0]));
}

TEST(WeaponReaderTest, AReplicatedLevelBelowMinusOneOrANegativeVolleyCountIsAReaderError)
{
    WeaponWorld game;
    ASSERT_TRUE(game.allPlaying());
    for (int32_t type : {Weapon::WEAPON_DEFAULT, Weapon::WEAPON_FORK, Weapon::WEAPON_GATLING}) {
        game.giveWeapon(0, type, 4);
        game.world->frames(2);
        Weapon* weapon = game.weapon(0);
        game.world->asServer([&] {
            // Each type gets two bad writes. Pass 0 writes level -2, and pass 1 writes a shot
            // counter of -1 for the fork and the gatling. The default weapon has no counter, so
            // its pass 1 is skipped.
            for (int32_t bad : {0, 1}) {
                Packet writing;
                int32_t level = weapon->level;
                if (bad == 0)
                    weapon->level = -2;
                else if (auto* fork = dynamic_cast<WeaponFork*>(weapon))
                    fork->shotCounter = -1;
                else if (auto* gatling = dynamic_cast<WeaponGatling*>(weapon))
                    gatling->shotCounter = -1;
                else
                    continue;
                weapon->netReplicate(writing);
                // The good values are put back right after writing, so the read can be checked
                // against them.
                weapon->level = level;
                if (auto* fork = dynamic_cast<WeaponFork*>(weapon))
                    fork->shotCounter = 0;
                if (auto* gatling = dynamic_cast<WeaponGatling*>(weapon))
                    gatling->shotCounter = 0;
                // Only the written bytes are read back, with the server resolving object links.
                std::unique_ptr<Packet> reading = packetOf(usedBytes(writing));
                reading->setObjectResolver(game.world->server.get());
                weapon->netReplicate(*reading);
                EXPECT_TRUE(reading->hasError()) << type << " " << bad;
                // The refused read must leave the level as it was, at 4.
                EXPECT_EQ(weapon->level, 4);
            }
        });
    }
}

TEST(WeaponReaderTest, AShipsWeaponLinkToAnotherClassCountsAsNoWeapon)
{
    WeaponsEquipment equipment;
    GameObject notAWeapon;
    // A link to an object that is not a weapon reads as type 0 and level 0.
    EXPECT_EQ(equipment.weaponType(&notAWeapon), 0);
    EXPECT_EQ(equipment.weaponLevel(&notAWeapon), 0);
    std::unique_ptr<Weapon> plasma(Weapon::createByType(Weapon::WEAPON_PLASMA));
    plasma->level = 12;
    // Plasma reports type 5, matching its row in kKinds, together with its level.
    EXPECT_EQ(equipment.weaponType(plasma.get()), 5);
    EXPECT_EQ(equipment.weaponLevel(plasma.get()), 12);
}
