/*
 * Writes a bird's hit effect: the target, typed as a Zorbel, then the fields of the enemy's
 * hit-effect call.
 */
#include "enemies/ZorbelOnHitEffectCall.h"

#include "core/Packet.h"
#include "enemies/Zorbel.h"

KIV_REGISTER_GAME_CLASS(ZorbelOnHitEffectCall, EnemyOnHitEffectCall, RuntimeClass::nameToClassID(u"ZorbelOnHitEffectCall"))

void ZorbelOnHitEffectCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Zorbel>(packet);
    serializeFields(packet);
}
