/*
 * The shared layout of the typed pick-up launches: target, type and position. A received record is
 * refused unless its type fits the kind's table.
 */
#include "weapons/PickupLaunchCall.h"

#include "core/Packet.h"

void PickupLaunchCall::serializeArgs(Packet& packet)
{
    serializeTarget(packet);
    packet.doInt(type);
    packet.doFloat16(x);
    packet.doFloat16(y);
}

bool PickupLaunchCall::acceptsReceived(NetRole&) const
{
    // With a typeCount of 3, only types 0, 1 and 2 pass; a negative type or a missing target is
    // refused.
    return target && type >= 0 && type < typeCount();
}
