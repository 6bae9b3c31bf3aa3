#pragma once
// The egg gun: an egg popped out of the gun's tube.

#include "enemies/Tentacle.h"

class Lasergun2 : public Tentacle {
public:
    KIV_DECLARE_CLASS()

    // From the gun's position, the shot starts this far along its angle.
    static constexpr float kMuzzle = 20.0f;

    Lasergun2();

    void local_fire(float x, float y, float z, float angle) override;
};
