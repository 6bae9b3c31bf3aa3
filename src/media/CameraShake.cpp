#include "media/CameraShake.h"

#include <algorithm>
#include <cmath>

namespace {

// Roll swings per second, in radians of the swing's phase.
constexpr double kSwingRate = 32.0;

}  // namespace

void CameraShake::start(double amplitude, double length)
{
    strength = amplitude;
    duration = length;
    elapsed = 0.0;
}

// The cosine starts the shake at full amplitude, so the first frame already
// jolts; the linear fade brings the roll to exactly 0 at the end.
bool CameraShake::step(double dt, float& roll)
{
    if (!(duration > elapsed))
        return false;
    elapsed = std::clamp(elapsed + dt, 0.0, duration);
    roll = float(std::cos(elapsed * kSwingRate) * (duration - elapsed) * strength);
    return true;
}
