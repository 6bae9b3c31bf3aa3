/*
 * Writes the kill record for a FlyingSaucer target: the target checked as a saucer, then the kill
 * fields shared with the enemy's kill call.
 */
#include "enemies/FlyingSaucerOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/FlyingSaucer.h"

KIV_REGISTER_GAME_CLASS(FlyingSaucerOnKilledCall, EnemyOnKilledCall, RuntimeClass::nameToClassID(u"FlyingSaucerOnKilledCall"))

void FlyingSaucerOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<FlyingSaucer>(packet);
    serializeFields(packet);
}
