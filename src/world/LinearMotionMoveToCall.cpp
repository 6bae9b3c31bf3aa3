/*
 * Carries the speed, rate flag and destination x and y of LinearMotion::moveTo as half-precision
 * values. On each machine that runs it, it applies them through the target's local_moveTo.
 */
#include "world/LinearMotionMoveToCall.h"

#include "core/Packet.h"
#include "world/LinearMotion.h"

KIV_REGISTER_GAME_CLASS(LinearMotionMoveToCall, RPC, 0x6783628d)

void LinearMotionMoveToCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<LinearMotion>(packet);
    packet.doFloat16(speed);
    packet.doBool(bSpeedIsRate);
    packet.doFloat16(destination.x);
    packet.doFloat16(destination.y);
    // Only x and y are read, so the reader zeroes z.
    if (!packet.bWriting)
        destination.z = 0.0f;
}

void LinearMotionMoveToCall::execute()
{
    static_cast<LinearMotion*>(target)->local_moveTo(speed, bSpeedIsRate, destination);
}
