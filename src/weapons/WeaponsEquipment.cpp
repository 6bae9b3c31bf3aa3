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
    static_cast<Weapon*>(weapon)->rpcConstruct(owner);
}

void WeaponsEquipment::setWeaponLevel(GameObject* weapon, int32_t level)
{
    static_cast<Weapon*>(weapon)->rpcSetLevel(level);
}

int32_t WeaponsEquipment::weaponType(GameObject* weapon)
{
    return static_cast<Weapon*>(weapon)->type;
}

int32_t WeaponsEquipment::weaponLevel(GameObject* weapon)
{
    return static_cast<Weapon*>(weapon)->level;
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
