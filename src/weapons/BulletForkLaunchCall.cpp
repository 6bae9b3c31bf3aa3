#include "weapons/BulletForkLaunchCall.h"

#include "core/Packet.h"
#include "weapons/BulletFork.h"

KIV_REGISTER_GAME_CLASS(BulletForkLaunchCall, RPC, RuntimeClass::nameToClassID(u"BulletForkLaunchCall"))

void BulletForkLaunchCall::serializeTarget(Packet& packet)
{
    auto* typed = static_cast<BulletFork*>(target);
    packet.doPointer(typed);
    target = typed;
}
