/*
 * Writes the rocket's kill record: the target typed as a rocket, then the fields shared with
 * EnemyOnKilledCall.
 */
#include "enemies/RocketOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/Rocket.h"

KIV_REGISTER_GAME_CLASS(RocketOnKilledCall, EnemyOnKilledCall, RuntimeClass::nameToClassID(u"RocketOnKilledCall"))

void RocketOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Rocket>(packet);
    serializeFields(packet);
}
