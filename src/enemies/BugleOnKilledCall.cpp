/*
 * Lays out the bugle's kill call: the target as a Bugle, then the enemy kill call's fields.
 */
#include "enemies/BugleOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/Bugle.h"

KIV_REGISTER_GAME_CLASS(BugleOnKilledCall, EnemyOnKilledCall, RuntimeClass::nameToClassID(u"BugleOnKilledCall"))

void BugleOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Bugle>(packet);
    serializeFields(packet);
}
