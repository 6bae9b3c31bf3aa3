/*
 * Builds a group's parts on every machine through local_construct.
 */
#include "enemies/EnemyGroupConstructCall.h"

#include "core/Packet.h"
#include "enemies/EnemyGroup.h"

KIV_REGISTER_GAME_CLASS(EnemyGroupConstructCall, RPC, RuntimeClass::nameToClassID(u"EnemyGroupConstructCall"))

void EnemyGroupConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<EnemyGroup>(packet);
}

void EnemyGroupConstructCall::execute()
{
    static_cast<EnemyGroup*>(target)->local_construct();
}

bool EnemyGroupConstructCall::acceptsReceived(NetRole&) const
{
    // Refused once the group has an attach node, so a group's parts are built only once.
    return target && !static_cast<EnemyGroup*>(target)->attachNode();
}
