/*
 * Writes the kill record for a HomingRocket target: the target checked as a rocket, then the kill
 * fields shared with the enemy's kill call.
 */
#include "enemies/HomingRocketOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/HomingRocket.h"

KIV_REGISTER_GAME_CLASS(HomingRocketOnKilledCall, EnemyOnKilledCall, RuntimeClass::nameToClassID(u"HomingRocketOnKilledCall"))

void HomingRocketOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<HomingRocket>(packet);
    serializeFields(packet);
}
