#pragma once
// The enemy bolt fired by the brood mother and the laser gun part.

#include "weapons/EnemyBolt.h"

class BulletPurpleBolt : public EnemyBolt {
public:
    KIV_DECLARE_CLASS()

    BulletPurpleBolt();

    // Sends the launch call.
    void launch(float x, float y, float angle, float newSpeed);
};
