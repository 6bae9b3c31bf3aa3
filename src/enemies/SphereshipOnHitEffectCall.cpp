/*
 * Writes the sphereship's hit-effect record: the target typed as a sphereship, then the fields
 * shared with EnemyOnHitEffectCall.
 */
#include "enemies/SphereshipOnHitEffectCall.h"

#include "core/Packet.h"
#include "enemies/Sphereship.h"

KIV_REGISTER_GAME_CLASS(SphereshipOnHitEffectCall, EnemyOnHitEffectCall,
                        RuntimeClass::nameToClassID(u"SphereshipOnHitEffectCall"))

void SphereshipOnHitEffectCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Sphereship>(packet);
    serializeFields(packet);
}
