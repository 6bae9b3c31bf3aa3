/*
 * Serializes a ZorbelBalloon hit-effect call: the target typed as ZorbelBalloon, then the call's
 * own fields.
 */
#include "enemies/ZorbelBalloonOnHitEffectCall.h"

#include "core/Packet.h"
#include "enemies/ZorbelBalloon.h"

KIV_REGISTER_GAME_CLASS(ZorbelBalloonOnHitEffectCall, EnemyOnHitEffectCall, RuntimeClass::nameToClassID(u"ZorbelBalloonOnHitEffectCall"))

void ZorbelBalloonOnHitEffectCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<ZorbelBalloon>(packet);
    serializeFields(packet);
}
