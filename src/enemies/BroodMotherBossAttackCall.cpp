/*
 * Enemy attack call registered for a brood mother target: it serializes the target as
 * BroodMotherBoss, then the attack call's shared fields.
 */
#include "enemies/BroodMotherBossAttackCall.h"

#include "core/Packet.h"
#include "enemies/BroodMotherBoss.h"

KIV_REGISTER_GAME_CLASS(BroodMotherBossAttackCall, EnemyAttackCall,
                        RuntimeClass::nameToClassID(u"BroodMotherBossAttackCall"))

void BroodMotherBossAttackCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<BroodMotherBoss>(packet);
    serializeFields(packet);
}
