/*
 * The collision record built on serializeTargetAs<GameObject>: target, own circle and other
 * circle, in that order. It is delivered by a virtual onCollision call.
 */
#include "world/GameObjectCollisionCall.h"

#include "core/Packet.h"
#include "world/GameObject.h"
#include "world/HitCircle.h"

KIV_REGISTER_GAME_CLASS(GameObjectCollisionCall, RPC, RuntimeClass::nameToClassID(u"GameObjectCollisionCall"))

void GameObjectCollisionCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<GameObject>(packet);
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
