// The laser: its rays by level, rebuilt at every level change on every
// machine, and a shot that makes every ray strike together.
#include "weapons/WeaponLaser.h"

#include "VolleyCheck.h"
#include "WeaponWorld.h"

#include "core/ChildIterator.h"
#include "core/ExecutesOnClientScope.h"
#include "weapons/LaserRay3.h"
#include "weapons/LaserRay4.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kOuterRight = 1.5217090f, kOuterLeft = 1.6198838f;  // pi/64
constexpr float kInnerRight = 1.5462527f, kInnerLeft = 1.5953400f;  // pi/128

// The rays expected at one level, in the order rays() returns them.
struct LaserRaysRow {
    int32_t level;
    std::vector<ShotSpot> rays;
};

// Walks the children in order and collects each one's runtime class. This lets a test check which
// ray classes the weapon holds and in what order, not only how many there are.
std::vector<const RuntimeClass*> childClasses(KivBase* parent)
{
    std::vector<const RuntimeClass*> classes;
    for (ChildIterator walk(parent); !walk.done(); walk.next())
        classes.push_back(static_cast<KivBase*>(walk.current())->getRuntimeClass());
    return classes;
}

// Short names for the three ray classes the laser can hold as children.
const RuntimeClass* const R1 = &LaserRay::classRecord;
const RuntimeClass* const R3 = &LaserRay3::classRecord;
const RuntimeClass* const R4 = &LaserRay4::classRecord;

}  // namespace

TEST(WeaponLaserTest, EachLevelLaysItsRays)
{
    // Level -1 lays no rays. From level 4 an inner pair joins the centre ray, and from level 8 an
    // outer pair joins them too. The first value of each spot climbs with the level and stops at
    // 3.
    const LaserRaysRow rows[] = {
        {-1, {}},
        {0, {{0, 0, 12, kUp}}},
        {3, {{3, 0, 12, kUp}}},
        {4, {{0, 10, 5, kInnerRight}, {0, -10, 5, kInnerLeft}, {3, 0, 12, kUp}}},
        {7, {{3, 10, 5, kInnerRight}, {3, -10, 5, kInnerLeft}, {3, 0, 12, kUp}}},
        {8,
         {{0, 20, -10, kOuterRight},
          {0, -20, -10, kOuterLeft},
          {3, 10, 5, kInnerRight},
          {3, -10, 5, kInnerLeft},
          {3, 0, 12, kUp}}},
        {15,
         {{2, 20, -10, kOuterRight},
          {2, -20, -10, kOuterLeft},
          {3, 10, 5, kInnerRight},
          {3, -10, 5, kInnerLeft},
          {3, 0, 12, kUp}}},
        {20,
         {{3, 20, -10, kOuterRight},
          {3, -20, -10, kOuterLeft},
          {3, 10, 5, kInnerRight},
          {3, -10, 5, kInnerLeft},
          {3, 0, 12, kUp}}},
    };
    for (const LaserRaysRow& row : rows) {
        SCOPED_TRACE(row.level);
        // rays() is static and takes the level directly, so the whole table runs without a world.
        expectVolley(WeaponLaser::rays(row.level), row.rays);
    }
}

TEST(WeaponLaserTest, ALevelChangeRebuildsTheRaysOnEveryMachine)
{
    WeaponWorld game;
    ASSERT_TRUE(game.allPlaying());
    // Two frames after the server gives the weapon at level 8 let it build its ray children and
    // send them out.
    game.giveWeapon(0, Weapon::WEAPON_LASER, 8);
    game.world->frames(2);
    Weapon* laser = game.weapon(0);
    // At level 8 the two outer rays are LaserRay and the inner and centre rays are LaserRay4, in
    // the same order as rays().
    EXPECT_EQ(childClasses(laser), (std::vector<const RuntimeClass*>{R1, R1, R4, R4, R4}));
    game.world->asServer([&] { laser->rpcSetLevel(12); });
    // The first child's UID is taken at level 12. The check after the change to 15 can then show
    // that the rays were replaced rather than altered in place.
    int32_t firstUID = static_cast<KivBase*>(laser->getFirstChild())->objectUID;
    game.world->asServer([&] { laser->rpcSetLevel(15); });
    EXPECT_EQ(childClasses(laser), (std::vector<const RuntimeClass*>{R3, R3, R4, R4, R4}));
    EXPECT_NE(static_cast<KivBase*>(laser->getFirstChild())->objectUID, firstUID);
    // settle() returns an empty string when the comparers find no difference between the server
    // and its clients.
    EXPECT_EQ(game.world->settle(), "");
    // The client's weapon must hold the same class list, so the rebuild happened on the client as
    // well.
    EXPECT_EQ(childClasses(game.weapon(0, game.world->clients[0].get())), childClasses(laser));
}

TEST(WeaponLaserTest, AShotStrikesWithEveryRayAndSoundsOnClients)
{
    WeaponWorld game;
    ASSERT_TRUE(game.allPlaying());
    game.giveWeapon(0, Weapon::WEAPON_LASER, 4);
    game.world->frames(2);
    PlayerObject* ship = game.world->ship(0);
    // The target sits 100 units straight above the ship, in line with the centre ray.
    StandInTarget* target = game.world->addTarget(ship->position.x, ship->position.y + 100.0f, 20.0f);
    // These frames let the target reach the clients before the shot is fired.
    game.world->frames(20);
    Weapon* laser = game.weapon(0);
    // As the fire timing shoots: on the server, its calls sent to the clients.
    game.world->asServer([&] {
        ExecutesOnClientScope serverOnly;
        laser->shoot();
    });
    // The centre ray and both inner rays reach the target; each hits once.
    EXPECT_EQ(target->hits, 3);
    // A single level-4 shot leaves the ship's recoil at exactly -8.
    EXPECT_EQ(ship->recoilStrength, -8.0f);
    game.world->frames(10);
    EXPECT_EQ(game.world->settle(), "");
    // The client's copy of the target is found by the server object's UID. Its count of 3 shows
    // the strikes were replayed there.
    auto* copy = static_cast<StandInTarget*>(game.world->clients[0]->findObject(uint32_t(target->objectUID)));
    EXPECT_EQ(copy->hits, 3);
    std::vector<std::u16string> sounds = game.world->presentation.of(game.world->hostOf(0), u"sound");
    // Three rays strike, yet the shot plays the laser sound only once on player 0's host.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), u"laserWeaponSound"), 1);
}
