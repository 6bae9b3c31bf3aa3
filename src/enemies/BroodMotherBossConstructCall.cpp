/*
 * Remote call record for BroodMotherBoss::construct. It carries only its target and runs
 * local_construct on arrival. It is refused when the target is missing or already has an attach
 * node.
 */
#include "enemies/BroodMotherBossConstructCall.h"

#include "core/Packet.h"
#include "enemies/BroodMotherBoss.h"

KIV_REGISTER_GAME_CLASS(BroodMotherBossConstructCall, RPC, RuntimeClass::nameToClassID(u"BroodMotherBossConstructCall"))

void BroodMotherBossConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<BroodMotherBoss>(packet);
}

void BroodMotherBossConstructCall::execute()
{
    static_cast<BroodMotherBoss*>(target)->local_construct();
}

bool BroodMotherBossConstructCall::acceptsReceived(NetRole&) const
{
    return target && !static_cast<BroodMotherBoss*>(target)->attachNode();
}
