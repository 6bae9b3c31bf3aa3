/*
 * Writes the sphereship's attack record: the target typed as a sphereship, then the fields shared
 * with EnemyAttackCall.
 */
#include "enemies/SphereshipAttackCall.h"

#include "core/Packet.h"
#include "enemies/Sphereship.h"

KIV_REGISTER_GAME_CLASS(SphereshipAttackCall, EnemyAttackCall, RuntimeClass::nameToClassID(u"SphereshipAttackCall"))

void SphereshipAttackCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Sphereship>(packet);
    serializeFields(packet);
}
