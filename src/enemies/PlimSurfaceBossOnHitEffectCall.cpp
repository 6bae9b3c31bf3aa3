/*
 * Writes or reads the hit-effect call's target as a PlimSurfaceBoss, then the base hit-effect
 * call's fields, in the same order on both ends.
 */
#include "enemies/PlimSurfaceBossOnHitEffectCall.h"

#include "core/Packet.h"
#include "enemies/PlimSurfaceBoss.h"

KIV_REGISTER_GAME_CLASS(PlimSurfaceBossOnHitEffectCall, EnemyOnHitEffectCall, RuntimeClass::nameToClassID(u"PlimSurfaceBossOnHitEffectCall"))

void PlimSurfaceBossOnHitEffectCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<PlimSurfaceBoss>(packet);
    serializeFields(packet);
}
