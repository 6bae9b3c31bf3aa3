#include "EnemyWorld.h"

#include "core/Packet.h"
#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(EnemyTestHitCall, RPC, RuntimeClass::nameToClassID(u"EnemyTestHitCall"))

void EnemyTestHitCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<GameObject>(packet);
    packet.doPointer(attacker);
    packet.doInt(damage);
    packet.doInt(kind);
    packet.doFloat16(x);
    packet.doFloat16(y);
    packet.doPointer(circle);
    packet.doPointer(second);
    packet.doPointer(secondCircle);
}

void EnemyTestHitCall::execute()
{
    static_cast<GameObject*>(target)->hit(attacker, damage, kind, x, y, 0.0f, circle);
    if (second)
        second->hit(attacker, damage, kind, x, y, 0.0f, secondCircle);
}
