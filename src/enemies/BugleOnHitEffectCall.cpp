/*
 * Lays out the bugle's hit-effect call: the target as a Bugle, then the enemy hit-effect call's
 * fields.
 */
#include "enemies/BugleOnHitEffectCall.h"

#include "core/Packet.h"
#include "enemies/Bugle.h"

KIV_REGISTER_GAME_CLASS(BugleOnHitEffectCall, EnemyOnHitEffectCall,
                        RuntimeClass::nameToClassID(u"BugleOnHitEffectCall"))

void BugleOnHitEffectCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Bugle>(packet);
    serializeFields(packet);
}
