#pragma once
// The white egg of the star with the star inside: the white turns at a speed
// timelines ease, and both wobble after a jolt (wobble set to 1), settling
// within four seconds.

#include "media/Renderable.h"
#include "world/InterpolatedValue.h"

class CutscenePropPlimWhite : public Renderable {
public:
    CutscenePropPlimWhite();

    void tick(double time, double dt) override;
    // The inner layer, then the white.
    void render() override;

    InterpolatedValue eggSpin;
    Renderable innerLayer;
    float wobble = 0.0f;
};
