/*
 * Writes a big bird's kill: the target, typed as a ZorbelBoss, then the fields of the enemy's kill
 * call.
 */
#include "enemies/ZorbelBossOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/ZorbelBoss.h"

KIV_REGISTER_GAME_CLASS(ZorbelBossOnKilledCall, EnemyOnKilledCall,
                        RuntimeClass::nameToClassID(u"ZorbelBossOnKilledCall"))

void ZorbelBossOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<ZorbelBoss>(packet);
    serializeFields(packet);
}
