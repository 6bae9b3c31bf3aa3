/*
 * Writes the scooter's kill record: the target typed as a scooter, then the fields shared with
 * EnemyOnKilledCall.
 */
#include "enemies/ScooterOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/Scooter.h"

KIV_REGISTER_GAME_CLASS(ScooterOnKilledCall, EnemyOnKilledCall, RuntimeClass::nameToClassID(u"ScooterOnKilledCall"))

void ScooterOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Scooter>(packet);
    serializeFields(packet);
}
