/*
 * Carries only the target; on arrival, local_onStateChange runs the entry actions of the state
 * that machine already holds.
 */
#include "world/GameObjectStateChangedCall.h"

#include "core/Packet.h"
#include "world/GameObject.h"

KIV_REGISTER_GAME_CLASS(GameObjectStateChangedCall, RPC, RuntimeClass::nameToClassID(u"GameObjectStateChangedCall"))

void GameObjectStateChangedCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<GameObject>(packet);
}

void GameObjectStateChangedCall::execute()
{
    static_cast<GameObject*>(target)->local_onStateChange();
}
