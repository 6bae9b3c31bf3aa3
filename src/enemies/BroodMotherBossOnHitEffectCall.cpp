/*
 * Hit effect call registered for a brood mother target: it serializes the target as
 * BroodMotherBoss, then the shared hit-effect fields.
 */
#include "enemies/BroodMotherBossOnHitEffectCall.h"

#include "core/Packet.h"
#include "enemies/BroodMotherBoss.h"

KIV_REGISTER_GAME_CLASS(BroodMotherBossOnHitEffectCall, EnemyOnHitEffectCall,
                        RuntimeClass::nameToClassID(u"BroodMotherBossOnHitEffectCall"))

void BroodMotherBossOnHitEffectCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<BroodMotherBoss>(packet);
    serializeFields(packet);
}
