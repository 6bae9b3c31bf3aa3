/*
 * Sends a saucer's attack with the shared EnemyAttackCall fields, its target serialized as a
 * FlyingSaucer.
 */
#include "enemies/FlyingSaucerAttackCall.h"

#include "core/Packet.h"
#include "enemies/FlyingSaucer.h"

KIV_REGISTER_GAME_CLASS(FlyingSaucerAttackCall, EnemyAttackCall, RuntimeClass::nameToClassID(u"FlyingSaucerAttackCall"))

void FlyingSaucerAttackCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<FlyingSaucer>(packet);
    serializeFields(packet);
}
