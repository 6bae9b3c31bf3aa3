#pragma once
// The neutron weapon's bullet: a point shot at a constant speed; its hits
// leave a green particle. The bigger tiers fly faster and hit wider.

#include "weapons/Projectile.h"

class BulletNeutron : public Projectile {
public:
    KIV_DECLARE_CLASS()

    BulletNeutron();

    void tick(double time, double dt) override;
    void onImpact(HitCircle* circle, float x, float y, float z) override;
    // Sends the family's launch call.
    void launch(PlayerInfo* owner, float x, float y, float angle);

    float hitRadius = 3.0f;
    float speed = 512.0f;
};
