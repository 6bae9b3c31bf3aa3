/*
 * The shared layout of the pick-up motion corrections: the target, then the position and the
 * velocity.
 */
#include "weapons/PickupMotionCall.h"

#include "core/Packet.h"

void PickupMotionCall::serializeArgs(Packet& packet)
{
    // Each kind chooses how its target is read or written; the four floats follow in fixed order.
    serializeTarget(packet);
    packet.doFloat16(x);
    packet.doFloat16(y);
    packet.doFloat16(velocityX);
    packet.doFloat16(velocityY);
}
