/*
 * Places a camera at a point; tick raises progress from 0 to 1 over duration.
 */
#include "cutscenes/CameraCue.h"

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
    progress = std::clamp(float(elapsed / duration), 0.0f, 1.0f);
}
