/*
 * Sends new hit points; execute stores them through local_setHitPoints on each receiving machine.
 */
#include "enemies/EnemySetHitPointsCall.h"

#include "core/Packet.h"
#include "enemies/Enemy.h"

KIV_REGISTER_GAME_CLASS(EnemySetHitPointsCall, RPC, RuntimeClass::nameToClassID(u"EnemySetHitPointsCall"))

void EnemySetHitPointsCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Enemy>(packet);
    packet.doInt(hitPoints);
}

void EnemySetHitPointsCall::execute()
{
    static_cast<Enemy*>(target)->local_setHitPoints(hitPoints);
}
