#pragma once
// The looks-only draws of the effects, from the global generator: r in
// [0, 1) and a random sign (+1 when the draw is odd).

#include "core/GlobalRandom.h"

inline float effectRandom()
{
    return float(globalRandomReal());
}

inline float effectRandomSign()
{
    return (globalRandomDraw() & 1) ? 1.0f : -1.0f;
}

// The renderable colour with a new alpha byte.
inline uint32_t withAlpha(uint32_t colour, uint32_t alpha)
{
    return (colour & 0x00FFFFFFu) | (alpha << 24);
}
