/*
 * Sends whether a target circle is enabled as one boolean after the target, and sets bEnabled when
 * the call executes.
 */
#include "world/HitCircleSetEnabledCall.h"

#include "core/Packet.h"
#include "world/HitCircle.h"

KIV_REGISTER_GAME_CLASS(HitCircleSetEnabledCall, RPC, RuntimeClass::nameToClassID(u"HitCircleSetEnabledCall"))

void HitCircleSetEnabledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<HitCircle>(packet);
    packet.doBool(value);
}

void HitCircleSetEnabledCall::execute()
{
    static_cast<HitCircle*>(target)->bEnabled = value;
}
