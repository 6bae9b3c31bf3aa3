#pragma once
// A feather knocked off a bird: it drifts out to a point, sinks and wobbles,
// spins through its frames ever slower, and shrinks away in the last 15 % of
// its life (1.5 to 3 s).

#include "media/Renderable.h"

class Texture;

class Feather : public Renderable {
public:
    Feather(const Vec3& where, float direction, float distance);

    void tick(double time, double dt) override;

    Vec3 startPosition;
    Vec3 endPosition;
    double lifetime;
    double wobbleFrequency;
    double wobblePhase;
    float baseScale;
    Texture* frames;
    float spinSpeed;
    float spinPhase;
};
