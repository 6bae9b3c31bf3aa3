/*
 * Writes or reads the attack call's target as a PlimRaygun, then the base attack call's fields, in
 * the same order on both ends.
 */
#include "enemies/PlimRaygunAttackCall.h"

#include "core/Packet.h"
#include "enemies/PlimRaygun.h"

KIV_REGISTER_GAME_CLASS(PlimRaygunAttackCall, EnemyAttackCall, RuntimeClass::nameToClassID(u"PlimRaygunAttackCall"))

void PlimRaygunAttackCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<PlimRaygun>(packet);
    serializeFields(packet);
}
