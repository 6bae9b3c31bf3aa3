/*
 * Carries FlareShot's firing switch: the target, then one bool. execute applies it through
 * local_setFiring on each machine that runs the call.
 */
#include "weapons/FlareShotSetFiringCall.h"

#include "core/Packet.h"
#include "weapons/FlareShot.h"

KIV_REGISTER_GAME_CLASS(FlareShotSetFiringCall, RPC, RuntimeClass::nameToClassID(u"FlareShotSetFiringCall"))

void FlareShotSetFiringCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<FlareShot>(packet);
    packet.doBool(bOn);
}

void FlareShotSetFiringCall::execute()
{
    static_cast<FlareShot*>(target)->local_setFiring(bOn);
}
