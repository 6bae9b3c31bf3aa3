#include "world/InterpolatedAngle.h"

#include "core/ErrorManager.h"
#include "core/Packet.h"
#include "world/AngleWrap.h"
#include "world/InterpolatedValue.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Moves angle by whole turns to within half a turn of reference. A damaged
// value far away is first brought near with fmod, so the loops stay short.
float nearTo(float angle, float reference)
{
    if (!(std::fabs(angle - reference) < 1000.0f))
        angle = std::isfinite(angle) && std::isfinite(reference)
                    ? reference + std::fmod(angle - reference, kTwoPi)
                    : reference;
    while (angle - reference > kPi)
        angle -= kTwoPi;
    while (angle - reference < -kPi)
        angle += kTwoPi;
    return angle;
}

}  // namespace

void InterpolatedAngle::setEnds(bool bSnap, float a, float b)
{
    if (!bSnap) {
        from = nearTo(a, from);
        to = nearTo(b, to);
        return;
    }
    a = wrapAngle(a);
    b = wrapAngle(b);
    if (b - a > kPi)
        a += kTwoPi;
    else if (a - b > kPi)
        a -= kTwoPi;
    from = a;
    to = b;
}

float InterpolatedAngle::get(float t) const
{
    if (bClamp)
        t = std::clamp(t, 0.0f, 1.0f);
    return wrapAngle(InterpolatedValue::interpolate(type, from, to, t));
}

void InterpolatedAngle::netReplicate(Packet& packet)
{
    packet.doFloat16(from);
    packet.doFloat16(to);
}

void InterpolatedAngle::addPropertiesTo(PropertyContainer* parent)
{
    KivBase::addPropertiesTo(parent);
    KIV_ERROR(u"Unimplemented.");
}
