/*
 * Writes a bird's kill: the target, typed as a Zorbel, then the fields of the enemy's kill call.
 */
#include "enemies/ZorbelOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/Zorbel.h"

KIV_REGISTER_GAME_CLASS(ZorbelOnKilledCall, EnemyOnKilledCall, RuntimeClass::nameToClassID(u"ZorbelOnKilledCall"))

void ZorbelOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Zorbel>(packet);
    serializeFields(packet);
}
