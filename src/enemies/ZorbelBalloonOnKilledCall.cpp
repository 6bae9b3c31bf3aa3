/*
 * Serializes a ZorbelBalloon killed call: the target typed as ZorbelBalloon, then the call's own
 * fields.
 */
#include "enemies/ZorbelBalloonOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/ZorbelBalloon.h"

KIV_REGISTER_GAME_CLASS(ZorbelBalloonOnKilledCall, EnemyOnKilledCall, RuntimeClass::nameToClassID(u"ZorbelBalloonOnKilledCall"))

void ZorbelBalloonOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<ZorbelBalloon>(packet);
    serializeFields(packet);
}
