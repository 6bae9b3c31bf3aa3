/*
 * Implements the easing shapes and the value that runs along them. setTarget restarts from the
 * current value with progress 0. tick advances progress by rate times dt and evaluates interpolate
 * from start to target, so a value that is never ticked keeps its old number.
 */
#include "world/InterpolatedValue.h"

#include "core/ErrorManager.h"
#include "core/Packet.h"
#include "world/AngleWrap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// pi/2 and 3pi/2 as floats, the phases of the sine shapes.
constexpr float kHalfPi = 1.57079637f;
constexpr float kThreeHalfPi = 4.71238899f;

}  // namespace

InterpolatedValue::InterpolatedValue(float rate, int32_t type) : rate(rate), type(type) {}

float InterpolatedValue::interpolate(int32_t type, float a, float b, float t)
{
    float e = 0.0f;
    switch (type) {
    case 0:
        e = t;
        break;
    case 1:
        e = t * t;
        break;
    case 2:
        e = 1.0f - (1.0f - t) * (1.0f - t);
        break;
    case 3:
        e = std::sin(t * kHalfPi);
        break;
    case 4:
        // sin(3pi/2 + x) is -cos x, so this is 1 - cos(t pi/2), an ease-in.
        e = 1.0f + std::sin(kThreeHalfPi + t * kHalfPi);
        break;
    case 5: {
        // The in-and-out blend is made in double precision.
        const double eased = 0.5 + 0.5 * double(std::sin(kThreeHalfPi + t * std::numbers::pi_v<float>));
        return float(double(a) + double(b - a) * eased);
    }
    // Rises and falls back: the result is a at t 0 and 1, and b at t 0.5.
    case 6:
        e = std::sin(t * std::numbers::pi_v<float>);
        break;
    case 7:
        e = t < 0.5f ? 2.0f * t : 2.0f * (1.0f - t);
        break;
    // u falls from 1 to 0 over the first half and rises back to 1, so e runs 0, 1, 0 with a
    // rounded top.
    case 8: {
        const float u = t < 0.5f ? 1.0f - 2.0f * t : 1.0f - 2.0f * (1.0f - t);
        e = 1.0f - u * u;
        break;
    }
    default:
        // If this returns, e stays 0 and the result is a.
        KIV_ERROR(u"Unknown InterpolatedValue type (%d)", type);
    }
    return a + (b - a) * e;
}

void InterpolatedValue::setTarget(float newTarget, float newRate)
{
    if (newRate > 0.0f)
        rate = newRate;
    start = value;
    if (bAngle) {
        newTarget = wrapAngle(newTarget);
        // Picks the turn of the target that lies within half a turn of the value: value 0.2 and
        // target 6.0 differ by 5.8, so the target becomes about -0.28.
        const float d = newTarget - value;
        if (d > std::numbers::pi_v<float>)
            newTarget -= kTwoPi;
        else if (d < -std::numbers::pi_v<float>)
            newTarget += kTwoPi;
    }
    target = newTarget;
    progress = 0.0f;
}

void InterpolatedValue::tick(double, double dt)
{
    progress = float(double(progress) + double(rate) * dt);
    // Once the blend is done, the target is wrapped back into [0, 2pi), which names the same
    // direction.
    if (bAngle && progress >= 1.0f)
        target = wrapAngle(target);
    if (bClamp)
        progress = std::clamp(progress, 0.0f, 1.0f);
    value = interpolate(type, start, target, progress);
}

void InterpolatedValue::netReplicate(Packet& packet)
{
    KivBase::netReplicate(packet);
    packet.doFloat16(rate);
    packet.doFloat16(start);
    packet.doFloat16(target);
    packet.doFloat16(progress);
}

void InterpolatedValue::netReplicateWithType(Packet& packet)
{
    netReplicate(packet);
    int32_t sentType = type;
    packet.doInt(sentType);
    if (packet.bWriting)
        return;
    // On a bad type, the read keeps the old type.
    if (sentType < 0 || sentType >= kTypeCount)
        packet.setError();
    else
        type = sentType;
}

void InterpolatedValue::addPropertiesTo(PropertyContainer* parent)
{
    KivBase::addPropertiesTo(parent);
    KIV_ERROR(u"Unimplemented.");
}
