/*
 * Lays out the clothed big bird's kill call: the target as a ClothedZorbelBoss, then the enemy
 * kill call's fields.
 */
#include "enemies/ClothedZorbelBossOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/ClothedZorbelBoss.h"

KIV_REGISTER_GAME_CLASS(ClothedZorbelBossOnKilledCall, EnemyOnKilledCall,
                        RuntimeClass::nameToClassID(u"ClothedZorbelBossOnKilledCall"))

void ClothedZorbelBossOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<ClothedZorbelBoss>(packet);
    serializeFields(packet);
}
