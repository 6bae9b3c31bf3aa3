#pragma once
// What the plain enemy bullets share: they fly straight at a constant speed
// and hit the first ship circle they meet, also a ship that darts across them
// within one frame. They have no owner and count in no statistic.

#include "weapons/Projectile.h"

class EnemyBolt : public Projectile {
public:
    EnemyBolt();

    void tick(double time, double dt) override;
    // GameObject's fields, then the speed as a 16-bit float.
    void netReplicate(Packet& packet) override;

    // The launch body, every machine.
    void local_launch(float x, float y, float angle, float newSpeed);

    // The ship circles grow by this much for the swept test.
    static constexpr float kExtraRadius = 10.0f;

    float speed = 0.0f;
};
