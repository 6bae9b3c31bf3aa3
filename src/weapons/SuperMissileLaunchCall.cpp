#include "weapons/SuperMissileLaunchCall.h"

#include "core/Packet.h"
#include "weapons/SuperMissile.h"
#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(SuperMissileLaunchCall, RPC, RuntimeClass::nameToClassID(u"SuperMissileLaunchCall"))

void SuperMissileLaunchCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<SuperMissile>(packet);
    packet.doPointer(owner);
    packet.doFloat16(x);
    packet.doFloat16(y);
}

void SuperMissileLaunchCall::execute()
{
    static_cast<SuperMissile*>(target)->local_launch(owner, x, y);
}
