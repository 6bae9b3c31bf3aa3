/*
 * Serializes a Zorbel attack call: the target typed as a Zorbel, then the call's own fields.
 */
#include "enemies/ZorbelAttackCall.h"

#include "core/Packet.h"
#include "enemies/Zorbel.h"

KIV_REGISTER_GAME_CLASS(ZorbelAttackCall, EnemyAttackCall, RuntimeClass::nameToClassID(u"ZorbelAttackCall"))

void ZorbelAttackCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Zorbel>(packet);
    serializeFields(packet);
}
