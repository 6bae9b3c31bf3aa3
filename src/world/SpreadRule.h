#pragma once
// How bursts aim their particles: s = 2r - 1 across the cone, the angle
// direction + spread / 2 x s, the speed (or distance) drawn between its
// bounds and, in a cone narrower than a full turn, slowed by cos(s pi / 2), so
// the cone has a curved front. Two draws a particle, from the global generator.

#include "world/EffectRandom.h"

#include <cmath>
#include <numbers>

struct SpreadDraw {
    float angle;
    float speed;
};

inline SpreadDraw drawSpread(float direction, float spread, float minSpeed, float maxSpeed)
{
    constexpr float kPi = std::numbers::pi_v<float>;
    const float s = 2.0f * effectRandom() - 1.0f;
    SpreadDraw draw{direction + spread / 2 * s, minSpeed + (maxSpeed - minSpeed) * effectRandom()};
    if (spread < 2 * kPi)
        draw.speed *= std::cos(s * kPi / 2);
    return draw;
}
