#pragma once
// The directions the weapons' patterns name, in radians (0 along +x): straight
// up, and up turned right (smaller) or left (larger) by a spread. Each is
// worked out in double precision and stored as a float, the same on every
// machine.

#include <numbers>

namespace patternAngles {

inline constexpr double kUp = std::numbers::pi / 2.0;

inline constexpr float up()
{
    return float(kUp);
}
inline constexpr float right(double spread)
{
    return float(kUp - spread);
}
inline constexpr float left(double spread)
{
    return float(kUp + spread);
}

}  // namespace patternAngles
