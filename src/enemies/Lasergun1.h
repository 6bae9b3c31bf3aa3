#pragma once
// The red beam gun: a tapered red beam that the gun itself emits, with a red flash at the muzzle.

#include "enemies/Tentacle.h"

class Lasergun1 : public Tentacle {
public:
    KIV_DECLARE_CLASS()

    // From the gun's position, the shot starts this far along its angle.
    static constexpr float kMuzzle = 84.0f;
    // The beam's widest angle: pi / 16.
    static constexpr float kBeamWidth = 0.19634955f;

    Lasergun1();

    void local_fire(float x, float y, float z, float angle) override;
};
