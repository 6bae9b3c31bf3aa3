#pragma once
// WeaponLaser's level call, as Weapon::rpcSetLevel. The game sends the base record; this one is
// registered for the weapon class's own override and reads and runs the same way.

#include "weapons/WeaponSetLevelCall.h"

class WeaponLaserSetLevelCall : public WeaponSetLevelCall {
public:
    KIV_DECLARE_CLASS()
};
