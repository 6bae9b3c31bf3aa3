/*
 * Gives the saucer its own hit-effect record: the target is written as a UfoBoss, then the base
 * fields in their usual order.
 */
#include "enemies/UfoBossOnHitEffectCall.h"

#include "core/Packet.h"
#include "enemies/UfoBoss.h"

KIV_REGISTER_GAME_CLASS(UfoBossOnHitEffectCall, EnemyOnHitEffectCall, RuntimeClass::nameToClassID(u"UfoBossOnHitEffectCall"))

void UfoBossOnHitEffectCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<UfoBoss>(packet);
    serializeFields(packet);
}
