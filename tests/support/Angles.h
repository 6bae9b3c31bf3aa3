#pragma once
// Angles for the tests, in radians: half a turn, and the headings straight
// up and straight down the screen.

#include <numbers>

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kHeadingUp = kPi / 2.0f;
inline constexpr float kHeadingDown = -kPi / 2.0f;
