#pragma once
// A spinning "glint:0" sparkle that flies outward, easing out, and shrinks
// from one and a half times its size to nothing; never culled.

#include "media/Renderable.h"

class GlintParticle : public Renderable {
public:
    // Starts at a random spin (global generator).
    GlintParticle(const Vec3& start, float angle, float distance, uint32_t colour, double progressRate);

    // Marks itself dead once its progress passes 1.
    void tick(double time, double dt) override;

    Vec3 start;
    Vec3 end;
    double rate = 1.0;
    float spin = 0.0f;
};
