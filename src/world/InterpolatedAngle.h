#pragma once
// An angle between two ends, read at a factor given from outside: the attach
// node blends its own angle toward its parent's with it. The ends are kept
// within half a turn of each other so the blend takes the shorter way.

#include "core/KivBase.h"

#include <cstdint>

class InterpolatedAngle : public KivBase {
public:
    // Without snap each new end stays within half a turn of the old one, so
    // the angle never jumps by a whole turn; with snap both are wrapped into
    // [0, 2pi) and brought within half a turn of each other.
    void setEnds(bool bSnap, float a, float b);
    // The eased angle at t (clamped to [0, 1] with bClamp), in [0, 2pi).
    float get(float t) const;

    // Both ends as 16-bit floats.
    void netReplicate(Packet& packet) override;
    // These values travel only through netReplicate.
    void addPropertiesTo(PropertyContainer* parent) override;

    int32_t type = 0;
    bool bClamp = true;
    float from = 0.0f;
    float to = 0.0f;
};
