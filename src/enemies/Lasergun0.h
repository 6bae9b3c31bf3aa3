#pragma once
// The thick laser gun: a green laser beam along the gun's angle.

#include "enemies/Tentacle.h"

class Lasergun0 : public Tentacle {
public:
    KIV_DECLARE_CLASS()

    // From the gun's position, the shot starts this far along its angle.
    static constexpr float kMuzzle = 75.0f;

    Lasergun0();

    void local_fire(float x, float y, float z, float angle) override;
};
