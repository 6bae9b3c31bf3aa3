/*
 * Carries SuperMine::launch: serializeArgs moves the target, the owner pointer, then x and y as
 * 16-bit floats, and execute hands them to local_launch on the receiving machine.
 */
#include "weapons/SuperMineLaunchCall.h"

#include "core/Packet.h"
#include "weapons/SuperMine.h"
#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(SuperMineLaunchCall, RPC, RuntimeClass::nameToClassID(u"SuperMineLaunchCall"))

void SuperMineLaunchCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<SuperMine>(packet);
    packet.doPointer(owner);
    packet.doFloat16(x);
    packet.doFloat16(y);
}

void SuperMineLaunchCall::execute()
{
    static_cast<SuperMine*>(target)->local_launch(owner, x, y);
}
