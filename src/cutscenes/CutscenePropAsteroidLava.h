#pragma once
// A lava asteroid drifting at a constant velocity, its frames running
// through at its own random pace. It never ends itself; its scene removes it.

#include "media/Renderable.h"

class Texture;

class CutscenePropAsteroidLava : public Renderable {
public:
    CutscenePropAsteroidLava(const Vec3& where, const Vec3& pixelsPerSecond);

    void tick(double time, double dt) override;

    Vec3 velocity;
    float phase;
    float rate;
    Texture* sheet;
};
