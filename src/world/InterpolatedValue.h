#pragma once
// A float that eases from a start to a target at a rate (progress per
// second), by one of nine easing shapes; optionally an angle that turns the
// shorter way. Owners embed it, tick it from their own tick and read value.
// It travels only through netReplicate; value is recomputed by the next tick.

#include "core/KivBase.h"

#include <cstdint>

class InterpolatedValue : public KivBase {
public:
    static constexpr int32_t kTypeCount = 9;

    InterpolatedValue(float rate = 0.0f, int32_t type = 0);

    // a + (b - a) x e(t) for easing type 0..8; t is not clamped. Any other
    // type ends the game.
    static float interpolate(int32_t type, float a, float b, float t);

    // Restarts from the current value toward target; a rate of 0 or less
    // keeps the old rate.
    void setTarget(float newTarget, float newRate);
    // Advances progress and recomputes value.
    void tick(double time, double dt) override;

    // Rate, start, target and progress as 16-bit floats.
    void netReplicate(Packet& packet) override;
    // The same, then the easing type; a type a peer sends outside 0..8 is a
    // read error.
    virtual void netReplicateWithType(Packet& packet);
    // These values travel only through netReplicate.
    void addPropertiesTo(PropertyContainer* parent) override;

    float value = 0.0f;
    float rate;
    int32_t type;
    bool bClamp = true;
    bool bAngle = false;
    float start = 0.0f;
    float target = 0.0f;
    float progress = 0.0f;
};
