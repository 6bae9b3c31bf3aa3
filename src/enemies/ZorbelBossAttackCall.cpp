/*
 * Writes a big bird's egg attack: the target, typed as a ZorbelBoss, then the enemy attack call's
 * own fields.
 */
#include "enemies/ZorbelBossAttackCall.h"

#include "core/Packet.h"
#include "enemies/ZorbelBoss.h"

KIV_REGISTER_GAME_CLASS(ZorbelBossAttackCall, EnemyAttackCall, RuntimeClass::nameToClassID(u"ZorbelBossAttackCall"))

void ZorbelBossAttackCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<ZorbelBoss>(packet);
    serializeFields(packet);
}
