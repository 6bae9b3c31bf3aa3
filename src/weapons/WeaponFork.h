#pragma once
// The fork: pairs of blades that breathe open and shut from volley to volley
// (straight, spread, twice the spread, spread again), the count of volleys
// setting the rhythm on every machine.

#include "weapons/BulletWeapon.h"

class WeaponFork : public BulletWeapon {
public:
    KIV_DECLARE_CLASS()

    WeaponFork();

    // Then the volley count.
    void netReplicate(Packet& packet) override;
    Volley volley() const override;

    int32_t shotCounter = 0;

protected:
    KivBase* launchBullet(int32_t tier, float x, float y, float z, float angle) override;
    void endVolley(float x, float y, float z) override;
};
