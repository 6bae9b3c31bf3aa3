/*
 * Carries LaserRay's launch: the target, the owner pointer, the offset and the angle. execute
 * forwards them to local_launch on each machine that runs the call.
 */
#include "weapons/LaserRayLaunchCall.h"

#include "core/Packet.h"
#include "weapons/LaserRay.h"
#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(LaserRayLaunchCall, RPC, RuntimeClass::nameToClassID(u"LaserRayLaunchCall"))

void LaserRayLaunchCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<LaserRay>(packet);
    packet.doPointer(owner);
    packet.doFloat16(x);
    packet.doFloat16(y);
    packet.doFloat16(angle);
}

void LaserRayLaunchCall::execute()
{
    // The heading vector is not sent, because local_launch recomputes it from the angle.
    static_cast<LaserRay*>(target)->local_launch(owner, x, y, angle);
}
