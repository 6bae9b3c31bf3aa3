/*
 * Sends the killer pointer, which may be null; execute runs the target's onKilled kill flow on
 * each machine.
 */
#include "enemies/EnemyOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/Enemy.h"

KIV_REGISTER_GAME_CLASS(EnemyOnKilledCall, RPC, RuntimeClass::nameToClassID(u"EnemyOnKilledCall"))

void EnemyOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Enemy>(packet);
    serializeFields(packet);
}

void EnemyOnKilledCall::serializeFields(Packet& packet)
{
    packet.doPointer(killer);
}

void EnemyOnKilledCall::execute()
{
    static_cast<Enemy*>(target)->onKilled(killer);
}
