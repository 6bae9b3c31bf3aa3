#pragma once
// A piece of a boss's clothing thrown up and sideways, spinning and falling
// under gravity until it has left the bottom of the screen.

#include "media/Renderable.h"

class FallingClothing : public Renderable {
public:
    FallingClothing(Skin* sprite, const Vec3& where);

    // Its own clock; it goes once below the screen and culled.
    void tick(double time, double dt) override;

    Vec3 velocity;
    float angle = 0.0f;
    float spin;
};
