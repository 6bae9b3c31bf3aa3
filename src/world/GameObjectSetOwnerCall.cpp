/*
 * Sends the target, then the owner pointer. On each machine it links the owner through
 * local_setOwner, and a null owner is passed on as it stands.
 */
#include "world/GameObjectSetOwnerCall.h"

#include "core/Packet.h"
#include "world/GameObject.h"
#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(GameObjectSetOwnerCall, RPC, RuntimeClass::nameToClassID(u"GameObjectSetOwnerCall"))

void GameObjectSetOwnerCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<GameObject>(packet);
    packet.doPointer(owner);
}

void GameObjectSetOwnerCall::execute()
{
    static_cast<GameObject*>(target)->local_setOwner(owner);
}
