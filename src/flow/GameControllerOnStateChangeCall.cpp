/*
 * Network call with no arguments beyond its GameController target; execute runs the controller's
 * local state-change step.
 */
#include "flow/GameControllerOnStateChangeCall.h"

#include "core/Packet.h"
#include "flow/GameController.h"

KIV_REGISTER_GAME_CLASS(GameControllerOnStateChangeCall, RPC, RuntimeClass::nameToClassID(u"GameControllerOnStateChangeCall"))

void GameControllerOnStateChangeCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<GameController>(packet);
}

void GameControllerOnStateChangeCall::execute()
{
    static_cast<GameController*>(target)->local_onStateChange();
}
