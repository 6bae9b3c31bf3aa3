#pragma once
// An egg breaking: the frames of "eggBreak" played once at a random pace.

#include "media/Renderable.h"

class Texture;

class EggBreak : public Renderable {
public:
    explicit EggBreak(const Vec3& where);

    // Its own clock: the state does not tick.
    void tick(double time, double dt) override;

    Texture* frames;
    float progress = 0.0f;
    float rate;
};
