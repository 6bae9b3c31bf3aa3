/*
 * Keeps the laser's rays as children of the weapon. setLevel destroys them and makes the rays its
 * level calls for, through a pattern-row table and makeRay. shoot sends the fire call, fires every
 * ray child and recoils the ship. fire, run by that call, only plays the sound on clients.
 */
#include "weapons/WeaponLaser.h"

#include "core/ChildIterator.h"
#include "core/ExecutesOnServerScope.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/LaserRay2.h"
#include "weapons/LaserRay3.h"
#include "weapons/LaserRay4.h"
#include "weapons/PatternAngles.h"
#include "world/PlayerObject.h"

#include <numbers>

KIV_REGISTER_GAME_CLASS(WeaponLaser, Weapon, RuntimeClass::nameToClassID(u"WeaponLaser"))
KIV_SPAWNABLE(WeaponLaser)

namespace {

constexpr int32_t NO = -1;
constexpr double kPi = std::numbers::pi;

// Ray tiers by pattern row: the outer pair, the inner pair, the centre ray.
struct Row {
    int32_t outer, inner, centre;
};
// Example: row 4 gives a tier-0 inner pair and a tier-3 centre ray; from row 8 on, an outer pair
// joins them.
constexpr Row kRows[Weapon::kRowCount] = {
    {NO, NO, 0}, {NO, NO, 1}, {NO, NO, 2}, {NO, NO, 3}, {NO, 0, 3}, {NO, 1, 3},
    {NO, 2, 3},  {NO, 3, 3},  {0, 3, 3},   {1, 3, 3},   {2, 3, 3},  {3, 3, 3},
};

// Tiers 0 to 2 each pick their own class; 3 and any other value give LaserRay4.
LaserRay* makeRay(int32_t tier)
{
    switch (tier) {
    case 0:
        return new LaserRay;
    case 1:
        return new LaserRay2;
    case 2:
        return new LaserRay3;
    default:
        return new LaserRay4;
    }
}

}  // namespace

WeaponLaser::WeaponLaser()
{
    type = WEAPON_LASER;
    firePeriod = 0.35;
    heatPerShot = 0.175f;
}

Volley WeaponLaser::rays(int32_t level)
{
    int32_t row = patternRow(level);
    if (row < 0)
        return {};
    const Row& r = kRows[row];
    Volley made;
    appendPair(made, r.outer, 20.0f, -10.0f, kPi / 64.0);
    appendPair(made, r.inner, 10.0f, 5.0f, kPi / 128.0);
    // The centre ray is placed at dy 12, against 5 for the inner pair.
    if (r.centre != NO)
        made.push_back({r.centre, 0.0f, 12.0f, patternAngles::up()});
    return made;
}

void WeaponLaser::setLevel(int32_t newLevel)
{
    Weapon::setLevel(newLevel);
    // The old children are destroyed first, so a level with no row leaves the weapon with no rays.
    rpcDestroyChildren();
    NetRole& role = *NetRole::current();
    for (const ShotSpot& spot : rays(level)) {
        LaserRay* ray = makeRay(spot.tier);
        role.registerObject(ray);
        // Each ray is launched at its spot's offsets and angle, then joins this weapon through
        // finishShot.
        ray->launch(findOwner(), spot.dx, spot.dy, spot.angle);
        finishShot(ray, this);
    }
}

void WeaponLaser::shoot()
{
    Weapon::shoot();
    // Any child that is not a LaserRay is skipped by the cast.
    for (ChildIterator walk(this); !walk.done(); walk.next())
        if (auto* ray = dynamic_cast<LaserRay*>(walk.current()))
            ray->fire();
    if (PlayerObject* ship = ownerShip())
        ship->recoil(-8.0f, 4.0f);
}

void WeaponLaser::fire(float x, float, float)
{
    ExecutesOnServerScope clientOnly;
    // The server plays nothing; a client plays the sound panned at the fire x.
    if (!clientOnly.bServer)
        playFireSound(u"laserWeaponSound", x, 10.0f, -0.25f);
}
