#pragma once
// A single flare that flickers while it shrinks to nothing; made by spawnFlare.

#include "media/Renderable.h"

class FlareFlash : public Renderable {
public:
    FlareFlash(Skin* sprite, const Vec3& where, uint32_t colour, double progressRate, float flashSize);

    // Its own clock.
    void tick(double time, double dt) override;

    float progress = 0.0f;
    float size;
    double rate;
};
