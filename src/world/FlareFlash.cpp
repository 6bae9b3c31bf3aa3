/*
 * Each tick adds rate times dt to progress and sets the scale to a jittered share of size that
 * falls to zero as progress reaches 1. Once progress passes 1 the flare is marked dead.
 */
#include "world/FlareFlash.h"

#include "world/EffectRandom.h"

#include <algorithm>

FlareFlash::FlareFlash(Skin* sprite, const Vec3& where, uint32_t colour, double progressRate, float flashSize)
    : size(flashSize), rate(progressRate)
{
    color = colour;
    setPlacement(sprite, &where, nullptr, nullptr, nullptr);
}

void FlareFlash::tick(double, double dt)
{
    progress = float(double(progress) + rate * dt);
    setScaleXY((0.75f + 0.5f * effectRandom()) * size * (1.0f - std::clamp(progress, 0.0f, 1.0f)));
    if (progress > 1.0f)
        bDead = true;
}
