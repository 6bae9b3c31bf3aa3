#pragma once
// One spark of a burst: flies from its start to its end point, easing out,
// while it plays through the frames of a texture once; never culled.

#include "media/Renderable.h"

class Texture;

class SparkParticle : public Renderable {
public:
    // Rolled to a random angle (global generator); scale applies to x and y.
    SparkParticle(const Vec3& start, float angle, float distance, float particleScale, uint32_t colour,
                  Texture* frameTexture, double progressRate);

    // Marks itself dead once its progress passes 1.
    void tick(double time, double dt) override;

    Texture* frames = nullptr;
    Vec3 start;
    Vec3 end;
    double rate = 1.0;
};
