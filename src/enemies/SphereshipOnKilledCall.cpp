/*
 * Writes the sphereship's kill record: the target typed as a sphereship, then the fields shared
 * with EnemyOnKilledCall.
 */
#include "enemies/SphereshipOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/Sphereship.h"

KIV_REGISTER_GAME_CLASS(SphereshipOnKilledCall, EnemyOnKilledCall,
                        RuntimeClass::nameToClassID(u"SphereshipOnKilledCall"))

void SphereshipOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Sphereship>(packet);
    serializeFields(packet);
}
