/*
 * Sends the untouchable flag; execute calls setUntouchable, which sets it on the group and sends
 * it on to each member.
 */
#include "enemies/EnemyGroupSetUntouchableCall.h"

#include "core/Packet.h"
#include "enemies/EnemyGroup.h"

KIV_REGISTER_GAME_CLASS(EnemyGroupSetUntouchableCall, RPC,
                        RuntimeClass::nameToClassID(u"EnemyGroupSetUntouchableCall"))

void EnemyGroupSetUntouchableCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<EnemyGroup>(packet);
    packet.doBool(value);
}

void EnemyGroupSetUntouchableCall::execute()
{
    static_cast<EnemyGroup*>(target)->setUntouchable(value);
}
