#pragma once
// WeaponFork's volley call, as Weapon::rpcFire. The game sends the base record; this one is
// registered for the weapon class's own override and reads and runs the same way.

#include "weapons/WeaponFireCall.h"

class WeaponForkFireCall : public WeaponFireCall {
public:
    KIV_DECLARE_CLASS()
};
