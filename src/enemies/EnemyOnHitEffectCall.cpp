/*
 * Sends a hit's point as 16-bit floats and whether it killed; execute runs onHitEffect with z at
 * 0. serializeFields is shared with subclass records.
 */
#include "enemies/EnemyOnHitEffectCall.h"

#include "core/Packet.h"
#include "enemies/Enemy.h"

KIV_REGISTER_GAME_CLASS(EnemyOnHitEffectCall, RPC, RuntimeClass::nameToClassID(u"EnemyOnHitEffectCall"))

void EnemyOnHitEffectCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Enemy>(packet);
    serializeFields(packet);
}

void EnemyOnHitEffectCall::serializeFields(Packet& packet)
{
    packet.doFloat16(x);
    packet.doFloat16(y);
    packet.doBool(bKilled);
}

void EnemyOnHitEffectCall::execute()
{
    static_cast<Enemy*>(target)->onHitEffect(x, y, 0.0f, bKilled);
}
