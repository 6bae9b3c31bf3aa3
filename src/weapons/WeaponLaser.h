#pragma once
// The laser: instant rays kept as the weapon's children, laid out by the level
// and rebuilt at every level change. Each shot makes every ray strike at once
// on the server; clients hear the laser through the fire call.

#include "weapons/ShotSpot.h"
#include "weapons/Weapon.h"

class WeaponLaser : public Weapon {
public:
    KIV_DECLARE_CLASS()

    WeaponLaser();

    // The rays of a level: their tier (0 to 3), offset from the ship and
    // direction, in the order they are made (outer pair, inner pair, centre).
    static Volley rays(int32_t level);

    // The fire call, every ray strikes, the recoil (server).
    void shoot() override;
    // The laser sound on clients; it makes nothing.
    void fire(float x, float y, float z) override;
    // Stores the level, then the old rays go and the level's rays come.
    void setLevel(int32_t newLevel) override;
};
