#pragma once
// A particle of a burst: it eases out from its start to its end point while
// circling on a growing radius (up to 20) and shrinking; gone when its
// progress passes 1.

#include "media/Renderable.h"

class BurstParticle : public Renderable {
public:
    BurstParticle(const Vec3& start, const Vec3& end, float phase, uint32_t colour, double progressRate);

    void tick(double time, double dt) override;

    Vec3 startPosition;
    Vec3 endPosition;
    double rate;
    float orbitPhase;
};
