#pragma once
// Sparks thrown from one point into a cone: each flies its own distance at its
// own rate and scale, playing through the frames of one texture. Smoke,
// explosions and exhaust puffs are bursts. The burst goes with its last spark.

#include "media/ParticleBurst.h"
#include "media/Vec3.h"

#include <cstdint>

class Texture;

class SparkBurst : public ParticleBurst {
public:
    // The most sparks one burst throws; the busiest explosion throws 40.
    static constexpr int32_t kMaxSparks = 1024;

    // Angles lie within direction +- spread / 2, and sparks at the edges of a
    // cone narrower than a full turn travel less. Every value is drawn from
    // the global generator, uniformly between its bounds.
    SparkBurst(int32_t count, const Vec3& position, float minDistance, float maxDistance, float direction,
               float spread, float minScale, float maxScale, uint32_t colour, Texture* frames, double minRate,
               double maxRate);
};
