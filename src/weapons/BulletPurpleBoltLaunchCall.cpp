#include "weapons/BulletPurpleBoltLaunchCall.h"

#include "core/Packet.h"
#include "weapons/BulletPurpleBolt.h"

KIV_REGISTER_GAME_CLASS(BulletPurpleBoltLaunchCall, RPC, RuntimeClass::nameToClassID(u"BulletPurpleBoltLaunchCall"))

void BulletPurpleBoltLaunchCall::serializeTarget(Packet& packet)
{
    auto* typed = static_cast<BulletPurpleBolt*>(target);
    packet.doPointer(typed);
    target = typed;
}
