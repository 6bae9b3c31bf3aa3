/*
 * Carries GatlingShotBase's launch: the target, the owner pointer and four 16-bit floats. execute
 * forwards them to local_launch on each machine that runs the call.
 */
#include "weapons/GatlingShotLaunchCall.h"

#include "core/Packet.h"
#include "weapons/GatlingShotBase.h"
#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(GatlingShotLaunchCall, RPC, RuntimeClass::nameToClassID(u"GatlingShotLaunchCall"))

void GatlingShotLaunchCall::serializeArgs(Packet& packet)
{
    // The writing and reading order is fixed; the owner pointer may travel as null.
    serializeTargetAs<GatlingShotBase>(packet);
    packet.doPointer(owner);
    packet.doFloat16(x);
    packet.doFloat16(y);
    packet.doFloat16(angle);
    packet.doFloat16(speed);
}

void GatlingShotLaunchCall::execute()
{
    // local_launch derives the heading vector and velocity from angle and speed locally, so only
    // those two travel.
    static_cast<GatlingShotBase*>(target)->local_launch(owner, x, y, angle, speed);
}
