/*
 * Sends a target circle's primary flag as one boolean after the target, and sets bPrimary when the
 * call executes.
 */
#include "world/HitCircleSetPrimaryCall.h"

#include "core/Packet.h"
#include "world/HitCircle.h"

KIV_REGISTER_GAME_CLASS(HitCircleSetPrimaryCall, RPC, RuntimeClass::nameToClassID(u"HitCircleSetPrimaryCall"))

void HitCircleSetPrimaryCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<HitCircle>(packet);
    packet.doBool(value);
}

void HitCircleSetPrimaryCall::execute()
{
    static_cast<HitCircle*>(target)->bPrimary = value;
}
