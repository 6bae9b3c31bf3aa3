#pragma once
// The gatling: a fast stream of streaks, each volley alternating between a
// narrow and a wide spread, with a muzzle flare and a rising rattle on clients.

#include "weapons/BulletWeapon.h"

class WeaponGatling : public BulletWeapon {
public:
    KIV_DECLARE_CLASS()

    static constexpr float kBulletSpeed = 1000.0f;

    WeaponGatling();

    // Then the volley count.
    void netReplicate(Packet& packet) override;
    Volley volley() const override;

    int32_t shotCounter = 0;

protected:
    KivBase* launchBullet(int32_t tier, float x, float y, float z, float angle) override;
    void endVolley(float x, float y, float z) override;
};
