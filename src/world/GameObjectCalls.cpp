/*
 * Gathers the serialize and execute bodies of five GameObject remote calls in one file. Each
 * writes or reads its target through a shared helper, then its arguments in a fixed order. execute
 * hands those arguments to the matching method of the target. Only the collision call also checks
 * received records.
 */
#include "world/GameObjectCalls.h"

#include "core/Packet.h"
#include "world/GameObject.h"
#include "world/HitCircle.h"
#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(GameObjectSetOwnerCall, RPC, RuntimeClass::nameToClassID(u"GameObjectSetOwnerCall"))
KIV_REGISTER_GAME_CLASS(GameObjectSetUntouchableCall, RPC, RuntimeClass::nameToClassID(u"GameObjectSetUntouchableCall"))
KIV_REGISTER_GAME_CLASS(GameObjectSetPositionCall, RPC, RuntimeClass::nameToClassID(u"GameObjectSetPositionCall"))
KIV_REGISTER_GAME_CLASS(GameObjectStateChangedCall, RPC, RuntimeClass::nameToClassID(u"GameObjectStateChangedCall"))
KIV_REGISTER_GAME_CLASS(GameObjectCollisionCall, RPC, RuntimeClass::nameToClassID(u"GameObjectCollisionCall"))

namespace {

// The target read as a game object; anything else is refused.
void serializeTarget(RPC& record, Packet& packet)
{
    // On write the target goes out as a game-object pointer; on read doPointer fills the local and
    // that result replaces the record's target.
    auto* object = static_cast<GameObject*>(record.target);
    packet.doPointer(object);
    record.target = object;
}

}  // namespace

void GameObjectSetOwnerCall::serializeArgs(Packet& packet)
{
    serializeTarget(*this, packet);
    // The owner pointer follows the target; a null owner is passed on as it stands.
    packet.doPointer(owner);
}

void GameObjectSetOwnerCall::execute()
{
    static_cast<GameObject*>(target)->local_setOwner(owner);
}

void GameObjectSetUntouchableCall::serializeArgs(Packet& packet)
{
    serializeTarget(*this, packet);
    packet.doBool(value);
}

void GameObjectSetUntouchableCall::execute()
{
    static_cast<GameObject*>(target)->setUntouchable(value);
}

void GameObjectSetPositionCall::serializeArgs(Packet& packet)
{
    serializeTarget(*this, packet);
    // Coordinates travel as 16-bit floats, so the receiver gets a rounded position.
    packet.doFloat16(x);
    packet.doFloat16(y);
}

void GameObjectSetPositionCall::execute()
{
    static_cast<GameObject*>(target)->local_setPosition(x, y);
}

void GameObjectStateChangedCall::serializeArgs(Packet& packet)
{
    serializeTarget(*this, packet);
}

void GameObjectStateChangedCall::execute()
{
    // No arguments: each machine runs the entry actions of the state it already holds.
    static_cast<GameObject*>(target)->local_onStateChange();
}

void GameObjectCollisionCall::serializeArgs(Packet& packet)
{
    serializeTarget(*this, packet);
    packet.doPointer(own);
    packet.doPointer(other);
}

void GameObjectCollisionCall::execute()
{
    // The call is virtual, so a subclass's onCollision override runs.
    static_cast<GameObject*>(target)->onCollision(own, other);
}

bool GameObjectCollisionCall::acceptsReceived(NetRole&) const
{
    // A null target, own circle or other circle rejects the record on receipt.
    return target && own && other;
}
