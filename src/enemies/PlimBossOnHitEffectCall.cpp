/*
 * Writes or reads the target as a PlimBoss, then the base hit-effect call's own fields, in the
 * same order on both ends.
 */
#include "enemies/PlimBossOnHitEffectCall.h"

#include "core/Packet.h"
#include "enemies/PlimBoss.h"

KIV_REGISTER_GAME_CLASS(PlimBossOnHitEffectCall, EnemyOnHitEffectCall, RuntimeClass::nameToClassID(u"PlimBossOnHitEffectCall"))

void PlimBossOnHitEffectCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<PlimBoss>(packet);
    serializeFields(packet);
}
