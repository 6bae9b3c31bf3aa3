/*
 * Lays out the clothed big bird's attack call: the target as a ClothedZorbelBoss, then the enemy
 * attack call's fields.
 */
#include "enemies/ClothedZorbelBossAttackCall.h"

#include "core/Packet.h"
#include "enemies/ClothedZorbelBoss.h"

KIV_REGISTER_GAME_CLASS(ClothedZorbelBossAttackCall, EnemyAttackCall,
                        RuntimeClass::nameToClassID(u"ClothedZorbelBossAttackCall"))

void ClothedZorbelBossAttackCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<ClothedZorbelBoss>(packet);
    serializeFields(packet);
}
