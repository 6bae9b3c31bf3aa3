/*
 * Writes a big bird's hit effect: the target, typed as a ZorbelBoss, then the fields of the
 * enemy's hit-effect call.
 */
#include "enemies/ZorbelBossOnHitEffectCall.h"

#include "core/Packet.h"
#include "enemies/ZorbelBoss.h"

KIV_REGISTER_GAME_CLASS(ZorbelBossOnHitEffectCall, EnemyOnHitEffectCall,
                        RuntimeClass::nameToClassID(u"ZorbelBossOnHitEffectCall"))

void ZorbelBossOnHitEffectCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<ZorbelBoss>(packet);
    serializeFields(packet);
}
