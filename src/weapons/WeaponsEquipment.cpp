/*
 * Implements the ship equipment hooks with weapons-layer types. Weapons are made by type through
 * Weapon::createByType, and they are constructed and relevelled through their own remote calls.
 * Reads of type and level accept any object and give 0 for one that is not a Weapon. The missile
 * launcher and the ship ring are made with new, and launching a ring narrows its time to single
 * precision.
 */
#include "weapons/WeaponsEquipment.h"

#include "weapons/MissileLauncher.h"
#include "weapons/ShipRing.h"
#include "weapons/Weapon.h"

GameObject* WeaponsEquipment::makeWeapon(int32_t type)
{
    return Weapon::createByType(type);
}

void WeaponsEquipment::constructWeapon(GameObject* weapon, PlayerInfo* owner)
{
    // Unchecked cast: the object must be a Weapon, such as one returned by makeWeapon.
    static_cast<Weapon*>(weapon)->rpcConstruct(owner);
}

void WeaponsEquipment::setWeaponLevel(GameObject* weapon, int32_t level)
{
    static_cast<Weapon*>(weapon)->rpcSetLevel(level);
}

// A ship's weapon link comes from the server's replication: an object of
// another class counts as no weapon (type 0, level 0).
int32_t WeaponsEquipment::weaponType(GameObject* weapon)
{
    auto* carried = dynamic_cast<Weapon*>(weapon);
    return carried ? carried->type : 0;
}

int32_t WeaponsEquipment::weaponLevel(GameObject* weapon)
{
    auto* carried = dynamic_cast<Weapon*>(weapon);
    return carried ? carried->level : 0;
}

PlayerSpecial* WeaponsEquipment::makeMissileLauncher()
{
    return new MissileLauncher;
}

PlayerEffect* WeaponsEquipment::makeShipRing()
{
    return new ShipRing;
}

void WeaponsEquipment::launchRing(PlayerEffect* ring, PlayerInfo* owner, double seconds)
{
    static_cast<ShipRing*>(ring)->start(owner, float(seconds));
}
