#pragma once
// What the weapons layer gives the world to equip a ship: weapons made by
// type, their construct and level calls, the missile launcher and the spawn
// ring. The program's assembly installs one (ShipEquipment::install) before
// the first ship is made.

#include "world/ShipEquipment.h"

class WeaponsEquipment : public ShipEquipment {
public:
    GameObject* makeWeapon(int32_t type) override;
    void constructWeapon(GameObject* weapon, PlayerInfo* owner) override;
    void setWeaponLevel(GameObject* weapon, int32_t level) override;
    int32_t weaponType(GameObject* weapon) override;
    int32_t weaponLevel(GameObject* weapon) override;
    PlayerSpecial* makeMissileLauncher() override;
    PlayerEffect* makeShipRing() override;
    void launchRing(PlayerEffect* ring, PlayerInfo* owner, double seconds) override;
};
