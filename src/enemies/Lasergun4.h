#pragma once
// The purple bolt gun: a fast purple bolt with a purple flash at the muzzle.

#include "enemies/Tentacle.h"

class Lasergun4 : public Tentacle {
public:
    KIV_DECLARE_CLASS()

    // From the gun's position, the shot starts this far along its angle.
    static constexpr float kMuzzle = 60.0f;

    Lasergun4();

    void local_fire(float x, float y, float z, float angle) override;
};
