#pragma once
// The enemy bolt fired by the flying saucer.

#include "weapons/EnemyBolt.h"

class BulletZigZag : public EnemyBolt {
public:
    KIV_DECLARE_CLASS()

    BulletZigZag();

    // Sends the launch call.
    void launch(float x, float y, float angle, float newSpeed);
};
