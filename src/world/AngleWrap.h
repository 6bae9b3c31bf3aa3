#pragma once
// Angles of the game world are radians in single precision. Turning one into
// [0, 2pi) steps by whole turns, the way every machine does it alike; a value
// too far out for stepping (or not finite) is first reduced with fmod, so a
// damaged number cannot keep the loop going.

#include <cmath>
#include <numbers>

inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

inline float wrapAngle(float angle)
{
    if (!(std::fabs(angle) < 1000.0f))
        angle = std::isfinite(angle) ? std::fmod(angle, kTwoPi) : 0.0f;
    while (angle < 0.0f)
        angle += kTwoPi;
    while (angle >= kTwoPi)
        angle -= kTwoPi;
    return angle;
}
