/*
 * The attack call for an egg ship: the target written as an EggShip, then the base attack call's
 * fields.
 */
#include "enemies/EggShipAttackCall.h"

#include "core/Packet.h"
#include "enemies/EggShip.h"

KIV_REGISTER_GAME_CLASS(EggShipAttackCall, EnemyAttackCall, RuntimeClass::nameToClassID(u"EggShipAttackCall"))

void EggShipAttackCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<EggShip>(packet);
    serializeFields(packet);
}
