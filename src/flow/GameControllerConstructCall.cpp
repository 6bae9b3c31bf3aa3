/*
 * Network call that carries only its GameController target and, on execute, runs that controller's
 * local construction step.
 */
#include "flow/GameControllerConstructCall.h"

#include "core/Packet.h"
#include "flow/GameController.h"

KIV_REGISTER_GAME_CLASS(GameControllerConstructCall, RPC, RuntimeClass::nameToClassID(u"GameControllerConstructCall"))

void GameControllerConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<GameController>(packet);
}

void GameControllerConstructCall::execute()
{
    static_cast<GameController*>(target)->local_construct();
}
