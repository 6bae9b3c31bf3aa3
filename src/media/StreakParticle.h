#pragma once
// A streak that races outward along its angle: its head leads, its tail
// follows a quarter of its life later and overtakes the head at the end, so
// the sprite stretches, then shrinks away. Its skin's origin is the front end.

#include "media/Renderable.h"

class StreakParticle : public Renderable {
public:
    StreakParticle(Skin* skin, const Vec3& start, float angle, float distance, uint32_t colour,
                   double progressRate);

    // Marks itself dead once the tail has passed the head.
    void tick(double time, double dt) override;

    Vec3 start;
    float angle = 0.0f;
    float distance = 0.0f;
    double rate = 1.0;
    Vec3 direction;
};
