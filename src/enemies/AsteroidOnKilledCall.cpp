/*
 * Serializes the target as an Asteroid, then the enemy kill call's shared fields.
 */
#include "enemies/AsteroidOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/Asteroid.h"

KIV_REGISTER_GAME_CLASS(AsteroidOnKilledCall, EnemyOnKilledCall, RuntimeClass::nameToClassID(u"AsteroidOnKilledCall"))

void AsteroidOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Asteroid>(packet);
    serializeFields(packet);
}
