/*
 * Sends an enemy's attack point and code; each receiver's execute calls attack with z fixed at 0,
 * since z is never sent.
 */
#include "enemies/EnemyAttackCall.h"

#include "core/Packet.h"
#include "enemies/Enemy.h"

KIV_REGISTER_GAME_CLASS(EnemyAttackCall, RPC, RuntimeClass::nameToClassID(u"EnemyAttackCall"))

void EnemyAttackCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Enemy>(packet);
    serializeFields(packet);
}

void EnemyAttackCall::serializeFields(Packet& packet)
{
    packet.doFloat16(x);
    packet.doFloat16(y);
    packet.doInt(code);
}

void EnemyAttackCall::execute()
{
    static_cast<Enemy*>(target)->attack(x, y, 0.0f, code);
}
