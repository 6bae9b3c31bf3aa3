#pragma once
// The default weapon's bullet: a point shot that starts slowly and speeds up.
// The server tests its centre against the enemy circles every tick; a bullet
// that has left the screen is removed without a test. Its hits throw sparks.

#include "weapons/Projectile.h"

class BulletDefault : public Projectile {
public:
    KIV_DECLARE_CLASS()

    BulletDefault();

    void tick(double time, double dt) override;
    // GameObject's fields, then the current speed as a raw 32-bit float.
    void netReplicate(Packet& packet) override;
    void onImpact(HitCircle* circle, float x, float y, float z) override;

    // Sends the family's launch call.
    void launch(PlayerInfo* owner, float x, float y, float angle);

    float hitRadius = 6.0f;
    float acceleration = 384.0f;
    float speed = 128.0f;
};
