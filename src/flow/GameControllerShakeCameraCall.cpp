/*
 * Network call carrying a camera shake's amplitude and duration to a GameController, which applies
 * them locally on execute.
 */
#include "flow/GameControllerShakeCameraCall.h"

#include "core/Packet.h"
#include "flow/GameController.h"

KIV_REGISTER_GAME_CLASS(GameControllerShakeCameraCall, RPC, RuntimeClass::nameToClassID(u"GameControllerShakeCameraCall"))

void GameControllerShakeCameraCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<GameController>(packet);
    // Both go as 16-bit floats, amplitude first; reading must follow the same order.
    packet.doFloat16(amplitude);
    packet.doFloat16(duration);
}

void GameControllerShakeCameraCall::execute()
{
    static_cast<GameController*>(target)->local_shakeCamera(amplitude, duration);
}
