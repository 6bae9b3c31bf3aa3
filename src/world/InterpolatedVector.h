#pragma once
// Three floats eased together from start to target: the vector form of
// InterpolatedValue, with the same easing shapes. Users set start, target and
// progress directly.

#include "core/KivBase.h"
#include "media/Vec3.h"

#include <cstdint>

class InterpolatedVector : public KivBase {
public:
    InterpolatedVector(float rate = 0.0f, int32_t type = 0);

    // Advances progress (kept unclamped) and eases each component.
    void tick(double time, double dt) override;
    // Start and target x, y (z arrives as 0) and progress, as 16-bit floats.
    void netReplicate(Packet& packet) override;
    // These values travel only through netReplicate.
    void addPropertiesTo(PropertyContainer* parent) override;

    Vec3 value;
    float rate;
    int32_t type;
    bool bClamp = true;
    Vec3 start;
    Vec3 target;
    float progress = 0.0f;
};
