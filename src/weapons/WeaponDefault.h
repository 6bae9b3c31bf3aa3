#pragma once
// The ship's first weapon: up to seven bullets a volley, spreading wider and
// turning into the stronger bullet as the level grows.

#include "weapons/BulletWeapon.h"

class WeaponDefault : public BulletWeapon {
public:
    KIV_DECLARE_CLASS()

    WeaponDefault();

    Volley volley() const override;

protected:
    KivBase* launchBullet(int32_t tier, float x, float y, float z, float angle) override;
    void endVolley(float x, float y, float z) override;
};
