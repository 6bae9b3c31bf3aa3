/*
 * Carries FlareShot's launch over the network. serializeArgs writes or reads the target and then
 * each argument in one fixed order, and execute hands the arguments to the target's local launch
 * on the machine that runs the call.
 */
#include "weapons/FlareShotLaunchCall.h"

#include "core/Packet.h"
#include "weapons/FlareShot.h"
#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(FlareShotLaunchCall, RPC, RuntimeClass::nameToClassID(u"FlareShotLaunchCall"))

void FlareShotLaunchCall::serializeArgs(Packet& packet)
{
    // Writing and reading share this one sequence, so a field added on one side must be added at
    // the same place on the other.
    serializeTargetAs<FlareShot>(packet);
    packet.doPointer(owner);
    packet.doFloat16(x);
    packet.doFloat16(y);
    packet.doFloat16(aimAngle);
    packet.doFloat16(coneAngle);
    packet.doInt(damage);
    packet.doFloat16(intensity);
}

void FlareShotLaunchCall::execute()
{
    // The target was serialized as a FlareShot above, and this cast relies on that.
    static_cast<FlareShot*>(target)->local_launch(owner, x, y, aimAngle, coneAngle, damage, intensity);
}
