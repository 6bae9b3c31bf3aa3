/*
 * Writes or reads the kill call's target as a PlimBoss, then the base kill call's fields, in the
 * same order on both ends.
 */
#include "enemies/PlimBossOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/PlimBoss.h"

KIV_REGISTER_GAME_CLASS(PlimBossOnKilledCall, EnemyOnKilledCall, RuntimeClass::nameToClassID(u"PlimBossOnKilledCall"))

void PlimBossOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<PlimBoss>(packet);
    serializeFields(packet);
}
