/*
 * Eases a Vec3 by applying InterpolatedValue::interpolate to each component with one shared
 * progress; tick advances that progress by rate times dt.
 */
#include "world/InterpolatedVector.h"

#include "core/ErrorManager.h"
#include "core/Packet.h"
#include "world/InterpolatedValue.h"

#include <algorithm>

InterpolatedVector::InterpolatedVector(float rate, int32_t type) : rate(rate), type(type) {}

void InterpolatedVector::tick(double, double dt)
{
    progress = float(double(progress) + double(rate) * dt);
    // Only this copy is clamped; progress itself keeps growing past 1.
    const float p = bClamp ? std::clamp(progress, 0.0f, 1.0f) : progress;
    value.x = InterpolatedValue::interpolate(type, start.x, target.x, p);
    value.y = InterpolatedValue::interpolate(type, start.y, target.y, p);
    value.z = InterpolatedValue::interpolate(type, start.z, target.z, p);
}

void InterpolatedVector::netReplicate(Packet& packet)
{
    KivBase::netReplicate(packet);
    packet.doFloat16(start.x);
    packet.doFloat16(start.y);
    packet.doFloat16(target.x);
    packet.doFloat16(target.y);
    // Only x and y travel, so a read sets z to 0 at both ends.
    if (!packet.bWriting)
        start.z = target.z = 0.0f;
    packet.doFloat16(progress);
}

void InterpolatedVector::addPropertiesTo(PropertyContainer* parent)
{
    KivBase::addPropertiesTo(parent);
    KIV_ERROR(u"Unimplemented.");
}
