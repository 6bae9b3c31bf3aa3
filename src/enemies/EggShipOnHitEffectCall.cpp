/*
 * The hit-effect call for an egg ship: the target as an EggShip, then the base hit-effect call's
 * fields.
 */
#include "enemies/EggShipOnHitEffectCall.h"

#include "core/Packet.h"
#include "enemies/EggShip.h"

KIV_REGISTER_GAME_CLASS(EggShipOnHitEffectCall, EnemyOnHitEffectCall, RuntimeClass::nameToClassID(u"EggShipOnHitEffectCall"))

void EggShipOnHitEffectCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<EggShip>(packet);
    serializeFields(packet);
}
