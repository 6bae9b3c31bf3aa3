/*
 * Sends one flag after the target and applies it through the virtual setUntouchable, so a subclass
 * override decides what the flag does there.
 */
#include "world/GameObjectSetUntouchableCall.h"

#include "core/Packet.h"
#include "world/GameObject.h"

KIV_REGISTER_GAME_CLASS(GameObjectSetUntouchableCall, RPC, RuntimeClass::nameToClassID(u"GameObjectSetUntouchableCall"))

void GameObjectSetUntouchableCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<GameObject>(packet);
    packet.doBool(value);
}

void GameObjectSetUntouchableCall::execute()
{
    static_cast<GameObject*>(target)->setUntouchable(value);
}
