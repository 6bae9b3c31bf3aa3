/*
 * Lays out the bugle's attack call: the target as a Bugle, then the enemy attack call's fields.
 */
#include "enemies/BugleAttackCall.h"

#include "core/Packet.h"
#include "enemies/Bugle.h"

KIV_REGISTER_GAME_CLASS(BugleAttackCall, EnemyAttackCall, RuntimeClass::nameToClassID(u"BugleAttackCall"))

void BugleAttackCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Bugle>(packet);
    serializeFields(packet);
}
