#pragma once
// What a ship carries that the weapons layer builds: its weapon by type, the
// missile launcher and the spawn ring. The weapons layer installs it; a ship
// without it carries nothing (a test of the world alone installs stand-ins).
// Every operation runs inside a body that runs on every machine.

#include <cstdint>

class GameObject;
class PlayerEffect;
class PlayerInfo;
class PlayerSpecial;

class ShipEquipment {
public:
    static ShipEquipment* active();
    static void install(ShipEquipment* equipment);

    // A new weapon of the type, not yet registered.
    virtual GameObject* makeWeapon(int32_t type) = 0;
    // The registered weapon's construct call: its owner, then level 0.
    virtual void constructWeapon(GameObject* weapon, PlayerInfo* owner) = 0;
    // The weapon's set-level call.
    virtual void setWeaponLevel(GameObject* weapon, int32_t level) = 0;
    virtual int32_t weaponType(GameObject* weapon) = 0;
    virtual int32_t weaponLevel(GameObject* weapon) = 0;
    // A new missile launcher, not yet registered.
    virtual PlayerSpecial* makeMissileLauncher() = 0;
    // A new spawn ring lasting seconds, not yet registered; its creator
    // registers it and sends its construct call through launchRing.
    virtual PlayerEffect* makeShipRing() = 0;
    virtual void launchRing(PlayerEffect* ring, PlayerInfo* owner, double seconds) = 0;

protected:
    ~ShipEquipment() = default;
};
