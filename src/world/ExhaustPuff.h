#pragma once
// One puff of a ship's exhaust trail: it leaves the flame's band and eases
// away behind it while it fades. Recycled by its exhaust, never deleted.

#include "media/Renderable.h"

#include <cstdint>

class ExhaustPuff : public Renderable {
public:
    ExhaustPuff();

    float life = 0.0f;
    uint8_t baseAlpha = 0;
    Vec3 startPosition;
    Vec3 endPosition;
    float rate = 1.3f;
    bool bActive = false;
};
