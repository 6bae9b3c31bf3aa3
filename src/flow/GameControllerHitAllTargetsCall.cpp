/*
 * Network call carrying a hit's source, amount, kind and 2D position, replayed on the target
 * GameController.
 */
#include "flow/GameControllerHitAllTargetsCall.h"

#include "core/Packet.h"
#include "flow/GameController.h"
#include "world/GameObject.h"

KIV_REGISTER_GAME_CLASS(GameControllerHitAllTargetsCall, RPC, RuntimeClass::nameToClassID(u"GameControllerHitAllTargetsCall"))

void GameControllerHitAllTargetsCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<GameController>(packet);
    packet.doPointer2(source);
    packet.doInt(amount);
    packet.doInt(kind);
    packet.doFloat16(position.x);
    packet.doFloat16(position.y);
    // Only x and y travel, so a read call sets z to 0 itself.
    if (!packet.bWriting)
        position.z = 0.0f;
}

void GameControllerHitAllTargetsCall::execute()
{
    // dynamic_cast gives null when the source is null or is no GameObject, and that null is passed
    // on.
    static_cast<GameController*>(target)->local_hitAllTargets(dynamic_cast<GameObject*>(source), amount, kind, position);
}
