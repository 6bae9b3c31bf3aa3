/*
 * Sends the target, then setSpeed's speed as a 16-bit float and its rate flag, and applies both
 * through local_setSpeed when executed.
 */
#include "world/ValueTweenSetSpeedCall.h"

#include "core/Packet.h"
#include "world/ValueTween.h"

KIV_REGISTER_GAME_CLASS(ValueTweenSetSpeedCall, RPC, 0x86fb76b4)

void ValueTweenSetSpeedCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<ValueTween>(packet);
    packet.doFloat16(speed);
    packet.doBool(bSpeedIsRate);
}

void ValueTweenSetSpeedCall::execute()
{
    static_cast<ValueTween*>(target)->local_setSpeed(speed, bSpeedIsRate);
}
