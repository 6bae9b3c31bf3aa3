/*
 * Serializes a ZorbelBalloon attack call: the target typed as ZorbelBalloon, then the call's own
 * fields.
 */
#include "enemies/ZorbelBalloonAttackCall.h"

#include "core/Packet.h"
#include "enemies/ZorbelBalloon.h"

KIV_REGISTER_GAME_CLASS(ZorbelBalloonAttackCall, EnemyAttackCall, RuntimeClass::nameToClassID(u"ZorbelBalloonAttackCall"))

void ZorbelBalloonAttackCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<ZorbelBalloon>(packet);
    serializeFields(packet);
}
