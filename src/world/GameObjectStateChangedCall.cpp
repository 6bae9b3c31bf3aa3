#include "world/GameObjectStateChangedCall.h"

#include "core/Packet.h"
#include "world/GameObject.h"

KIV_REGISTER_GAME_CLASS(GameObjectStateChangedCall, RPC, RuntimeClass::nameToClassID(u"GameObjectStateChangedCall"))

void GameObjectStateChangedCall::serializeArgs(Packet& packet)
{
    auto* typed = static_cast<GameObject*>(target);
    packet.doPointer(typed);
    target = typed;
}

void GameObjectStateChangedCall::execute()
{
    static_cast<GameObject*>(target)->local_onStateChange();
}
