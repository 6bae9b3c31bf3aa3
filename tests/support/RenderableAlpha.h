#pragma once
// The alpha of a sprite's colour (0 transparent, 255 opaque).

#include "media/Renderable.h"

#include <cstdint>

inline uint32_t alphaOf(const Renderable& renderable)
{
    return renderable.color >> 24;
}
