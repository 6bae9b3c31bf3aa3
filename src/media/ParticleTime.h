#pragma once
// The clock every particle runs on: its progress t = rate x age goes from 0
// at birth to 1 at the end of its life, and its moves ease out.

#include <algorithm>
#include <cmath>

// Progress of a particle of this rate (1 / lifetime) at this age, in single
// precision. A rate that is not a positive number would never end the
// particle, so its life is over at once.
inline float particleProgress(double rate, double age)
{
    if (!(rate > 0.0) || !std::isfinite(rate))
        return 2.0f;
    return float(rate * age);
}

// 1 - (1 - u)^2 for u clamped to [0, 1]: fast at first, slowing to a stop.
inline float easeOutSquare(float u)
{
    const float rest = 1.0f - std::clamp(u, 0.0f, 1.0f);
    return 1.0f - rest * rest;
}
