#include "world/GameObjectCollisionCall.h"

#include "core/Packet.h"
#include "world/GameObject.h"
#include "world/HitCircle.h"

KIV_REGISTER_GAME_CLASS(GameObjectCollisionCall, RPC, RuntimeClass::nameToClassID(u"GameObjectCollisionCall"))

void GameObjectCollisionCall::serializeArgs(Packet& packet)
{
    auto* typed = static_cast<GameObject*>(target);
    packet.doPointer(typed);
    target = typed;
    packet.doPointer(own);
    packet.doPointer(other);
}

void GameObjectCollisionCall::execute()
{
    static_cast<GameObject*>(target)->onCollision(own, other);
}

bool GameObjectCollisionCall::acceptsReceived(NetRole&) const
{
    return target && own && other;
}
