/*
 * The kill call for an egg ship: the target written as an EggShip, then the base kill call's
 * fields.
 */
#include "enemies/EggShipOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/EggShip.h"

KIV_REGISTER_GAME_CLASS(EggShipOnKilledCall, EnemyOnKilledCall, RuntimeClass::nameToClassID(u"EggShipOnKilledCall"))

void EggShipOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<EggShip>(packet);
    serializeFields(packet);
}
