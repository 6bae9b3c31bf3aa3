/*
 * Wire form of PlimBoss::construct: only the target travels, execute runs local_construct, and a
 * received call is refused when there is no target or the boss already has an attach node.
 */
#include "enemies/PlimBossConstructCall.h"

#include "core/Packet.h"
#include "enemies/PlimBoss.h"

KIV_REGISTER_GAME_CLASS(PlimBossConstructCall, RPC, RuntimeClass::nameToClassID(u"PlimBossConstructCall"))

void PlimBossConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<PlimBoss>(packet);
}

void PlimBossConstructCall::execute()
{
    static_cast<PlimBoss*>(target)->local_construct();
}

bool PlimBossConstructCall::acceptsReceived(NetRole&) const
{
    return target && !static_cast<PlimBoss*>(target)->attachNode();
}
