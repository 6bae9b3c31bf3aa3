#pragma once

// A point or direction in the game's row-vector maths.
struct Vec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
