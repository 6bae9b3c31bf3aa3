// Gift boxes: coloured by their weapon, they switch the collector's weapon
// to theirs (a level up when it already is), and sink out of sight.
#include "weapons/CollectibleGift.h"

#include "PickupStage.h"

#include "weapons/CollectibleGiftLaunchCall.h"

#include <gtest/gtest.h>

namespace {

// Launches a gift of the given weapon type at (x, y) and returns the server's object.
CollectibleGift* dropGift(ShotWorld& shots, int32_t type, float x, float y)
{
    return drop<CollectibleGift>(shots, [&](CollectibleGift& gift) { gift.launch(type, x, y); });
}

}  // namespace

TEST(CollectibleGiftTest, SwitchesTheWeaponOrRaisesItsLevel)
{
    struct Case {
        const char* name;
        int32_t type, level, gift;
        int32_t typeAfter, levelAfter;
        std::vector<std::u16string> notices;
    };
    // A gift of the weapon already held raises its level. Going from 19 to 20 adds "Max power!"
    // before the weapon's name, while going from 20 to 21 shows only the name. A gift of another
    // type switches the weapon and keeps the current level, 7.
    const Case cases[] = {
        {"same type at 19", 5, 19, 5, 5, 20, {u"Max power!", u"Plasma Cannon"}},
        {"same type at 20", 5, 20, 5, 5, 21, {u"Plasma Cannon"}},
        {"another type", 3, 7, 5, 5, 7, {u"Plasma Cannon"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShotWorld shots(1);
        shots.play(0.0f, 0.0f, -100.0f);
        shots.world.asServer([&] { shots.world.ship(0)->setWeapon(c.type, c.level); });
        shots.world.frames(10);
        const size_t noticesBefore = noticesOn(shots, 0).size();
        // Sinking from straight above the ship onto it.
        const int32_t uid = dropGift(shots, c.gift, 0.0f, -20.0f)->objectUID;
        ASSERT_TRUE(shots.world.runUntil([&] { return shots.goneEverywhere(uid); }, 10.0));
        EXPECT_EQ(shots.world.settle(), "");
        for (NetRole* role : shots.world.roles()) {
            PlayerObject* ship = shots.world.ship(0, role);
            EXPECT_EQ(ship->weaponType(), c.typeAfter);
            EXPECT_EQ(ship->weaponLevel(), c.levelAfter);
            EXPECT_EQ(shots.world.controller(*role)->statistics.powerupsCollected, 1);
            // Exactly one power-up is counted as spawned and collected on every machine, so the
            // gift was neither made twice nor taken twice.
            EXPECT_EQ(shots.world.controller(*role)->statistics.powerupsSpawned, 1);
        }
        std::vector<std::u16string> notices = noticesOn(shots, 0);
        notices.erase(notices.begin(), notices.begin() + long(noticesBefore));
        EXPECT_EQ(notices, c.notices);
    }
}

TEST(CollectibleGiftTest, BoxAndBowTakeTheWeaponsColours)
{
    // Box and bow colours are indexed by weapon type, with seven types from 0 to 6.
    const uint32_t box[] = {0xFFC00000, 0xFF00C000, 0xFFFF8000, 0xFF0040FF, 0xFF00C0C0, 0xFFC000C0, 0xFF808080};
    const uint32_t bow[] = {0xFFFF4000, 0xFF80FF00, 0xFFFFFF00, 0xFF0080FF, 0xFFC0FFFF, 0xFFFF80FF, 0xFF404040};
    ShotWorld shots(1);
    shots.play(-300.0f);
    for (int32_t type = 0; type < 7; ++type) {
        // Gifts are dropped at different x positions and left in the world, so earlier ones stay
        // while the later types are checked.
        const int32_t uid = dropGift(shots, type, 100.0f + 30.0f * float(type), 200.0f)->objectUID;
        shots.world.frames(10);
        for (NetRole* role : shots.world.roles()) {
            auto* copy = shots.on<CollectibleGift>(*role, uid);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->color, box[type]) << type;
            EXPECT_EQ(copy->bow.color, bow[type]) << type;
            // A gift is worth no points on any machine.
            EXPECT_EQ(copy->pointValue, 0);
        }
    }
    CollectibleGiftLaunchCall launch;
    CollectibleGift gift;
    launch.target = &gift;
    // Only types 0 to 6 are accepted from a peer, matching the seven colour rows.
    for (int32_t type : {-1, 0, 6, 7}) {
        launch.type = type;
        EXPECT_EQ(launch.acceptsReceived(*shots.world.server), type >= 0 && type <= 6) << type;
    }
}

// Sinking at 50 to 100 units/s, a gift passes the bottom edge (y = -240)
// while part of it still shows, and is removed only once out of sight.
TEST(CollectibleGiftTest, LeavesOnlyOnceOutOfSightBelowTheBottomEdge)
{
    ShotWorld shots(1);
    shots.play(-300.0f, 0.0f, 100.0f);
    // Gifts leave below the screen only once culling is turned on.
    shots.cullAgainstTheScreen();
    CollectibleGift* gift = dropGift(shots, 2, 200.0f, -200.0f);
    const int32_t uid = gift->objectUID;
    // The radius is read before the loop because the checks below need it after the gift is gone.
    const float radius = gift->boundsRadius;
    ASSERT_GT(radius, 5.0f);
    float lowestAlive = 0.0f;
    // Records the last y at which the gift still existed on the server. The -400 guard ends the
    // loop if the gift is never removed.
    while (shots.world.server->findObject(uint32_t(uid)) && lowestAlive > -400.0f) {
        lowestAlive = gift->position.y;
        shots.world.frame();
    }
    EXPECT_LT(lowestAlive, -240.0f);            // below the edge, still there
    // With a radius of 10, the last live position must lie between -252 and -248, so the gift is
    // removed within two units of sinking wholly out of sight.
    EXPECT_GT(lowestAlive, -240.0f - radius - 2.0f);  // gone once wholly below
    EXPECT_LT(lowestAlive, -240.0f - radius + 2.0f);
    ASSERT_TRUE(shots.world.runUntil([&] { return shots.goneEverywhere(uid); }, 5.0));
    EXPECT_EQ(shots.world.settle(), "");
}
