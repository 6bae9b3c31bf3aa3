/*
 * Lays out the brood mother boss's kill call: the target is written and read as a BroodMotherBoss,
 * then the fields the enemy's kill call defines.
 */
#include "enemies/BroodMotherBossOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/BroodMotherBoss.h"

KIV_REGISTER_GAME_CLASS(BroodMotherBossOnKilledCall, EnemyOnKilledCall,
                        RuntimeClass::nameToClassID(u"BroodMotherBossOnKilledCall"))

void BroodMotherBossOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<BroodMotherBoss>(packet);
    serializeFields(packet);
}
