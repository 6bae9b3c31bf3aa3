/*
 * Carries ZorbelBoss::construct: it writes the target and the start x, and runs local_construct on
 * arrival. A call with no target, or whose target already has an attach node, is refused.
 */
#include "enemies/ZorbelBossConstructCall.h"

#include "core/Packet.h"
#include "enemies/ZorbelBoss.h"

KIV_REGISTER_GAME_CLASS(ZorbelBossConstructCall, RPC, RuntimeClass::nameToClassID(u"ZorbelBossConstructCall"))

void ZorbelBossConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<ZorbelBoss>(packet);
    packet.doFloat16(startX);
}

void ZorbelBossConstructCall::execute()
{
    static_cast<ZorbelBoss*>(target)->local_construct(startX);
}

bool ZorbelBossConstructCall::acceptsReceived(NetRole&) const
{
    return target && !static_cast<ZorbelBoss*>(target)->attachNode();
}
