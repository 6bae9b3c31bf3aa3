#include "media/CameraCue.h"

#include <algorithm>

CameraCue::CameraCue(float x, float y, float z)
{
    position = {x, y, z};
    target.x = x;
    target.y = y;
}

void CameraCue::tick(double, double dt)
{
    if (progress >= 1.0f)
        return;
    elapsed += dt;
    // A cue of no duration has arrived at once; elapsed / 0 would put the
    // camera at no point at all.
    if (!(duration > 0.0)) {
        progress = 1.0f;
        return;
    }
    progress = std::clamp(float(elapsed / duration), 0.0f, 1.0f);
}
