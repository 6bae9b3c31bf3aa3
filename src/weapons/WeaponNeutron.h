#pragma once
// The neutron gun: green bolts straight up in up to five lanes, the three
// bullet tiers trading places as the level grows.

#include "weapons/BulletWeapon.h"

class WeaponNeutron : public BulletWeapon {
public:
    KIV_DECLARE_CLASS()

    WeaponNeutron();

    Volley volley() const override;

protected:
    KivBase* launchBullet(int32_t tier, float x, float y, float z, float angle) override;
    void endVolley(float x, float y, float z) override;
};
