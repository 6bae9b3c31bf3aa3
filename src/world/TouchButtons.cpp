/*
 * Stores the button centres and hit-tests points against them.
 */
#include "world/TouchButtons.h"

void TouchButtons::place(const Vec3& pause, const Vec3& missile, const Vec3& fire)
{
    positions[PAUSE] = pause;
    positions[MISSILE] = missile;
    positions[FIRE] = fire;
    bPlaced = true;
}

void TouchButtons::clear()
{
    for (Vec3& position : positions)
        position = Vec3{};
    bPlaced = false;
}

bool TouchButtons::reaches(Button button, float x, float y)
{
    if (!bPlaced)
        return false;
    const float dx = x - positions[button].x;
    const float dy = y - positions[button].y;
    // Comparing squares avoids a root; a touch exactly 55 away misses: dx 33 and dy 44 give 3025,
    // which is not less than 55².
    return dx * dx + dy * dy < kReach * kReach;
}
