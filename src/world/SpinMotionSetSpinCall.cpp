/*
 * Sends the target, then setSpin's angle and rate as 16-bit floats, and applies them through
 * local_setSpin when executed.
 */
#include "world/SpinMotionSetSpinCall.h"

#include "core/Packet.h"
#include "world/SpinMotion.h"

KIV_REGISTER_GAME_CLASS(SpinMotionSetSpinCall, RPC, 0xb46afb6a)

void SpinMotionSetSpinCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<SpinMotion>(packet);
    packet.doFloat16(angle);
    packet.doFloat16(spinRate);
}

void SpinMotionSetSpinCall::execute()
{
    static_cast<SpinMotion*>(target)->local_setSpin(angle, spinRate);
}
