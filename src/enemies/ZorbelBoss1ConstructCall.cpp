/*
 * Carries ZorbelBoss1's construct: it writes the target and the start x, and runs local_construct
 * on arrival. A call with no target, or whose target already has an attach node, is refused.
 */
#include "enemies/ZorbelBoss1ConstructCall.h"

#include "core/Packet.h"
#include "enemies/ZorbelBoss1.h"

KIV_REGISTER_GAME_CLASS(ZorbelBoss1ConstructCall, RPC, RuntimeClass::nameToClassID(u"ZorbelBoss1ConstructCall"))

void ZorbelBoss1ConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<ZorbelBoss1>(packet);
    packet.doFloat16(startX);
}

void ZorbelBoss1ConstructCall::execute()
{
    static_cast<ZorbelBoss1*>(target)->local_construct(startX);
}

bool ZorbelBoss1ConstructCall::acceptsReceived(NetRole&) const
{
    return target && !static_cast<ZorbelBoss1*>(target)->attachNode();
}
