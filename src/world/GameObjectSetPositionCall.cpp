/*
 * Sends x and y as 16-bit floats after the target. local_setPosition then moves the object, resets
 * z to 0 and refreshes its transform and circles.
 */
#include "world/GameObjectSetPositionCall.h"

#include "core/Packet.h"
#include "world/GameObject.h"

KIV_REGISTER_GAME_CLASS(GameObjectSetPositionCall, RPC, RuntimeClass::nameToClassID(u"GameObjectSetPositionCall"))

void GameObjectSetPositionCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<GameObject>(packet);
    packet.doFloat16(x);
    packet.doFloat16(y);
}

void GameObjectSetPositionCall::execute()
{
    static_cast<GameObject*>(target)->local_setPosition(x, y);
}
