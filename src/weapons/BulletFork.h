#pragma once
// The fork weapon's bullet: a point shot at a constant speed with a hit
// radius of 8. It tests for hits before it checks whether it has left the
// screen, so it still hits in the tick in which it leaves.

#include "weapons/Projectile.h"

class BulletFork : public Projectile {
public:
    KIV_DECLARE_CLASS()

    static constexpr float kHitRadius = 8.0f;

    BulletFork();

    void tick(double time, double dt) override;
    // Sends the family's launch call.
    void launch(PlayerInfo* owner, float x, float y, float angle);

    float speed = 512.0f;
};
