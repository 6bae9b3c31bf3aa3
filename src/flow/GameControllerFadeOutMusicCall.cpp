/*
 * Network call carrying a GameController target and a fade length in seconds, which execute passes
 * to the controller's local music fade.
 */
#include "flow/GameControllerFadeOutMusicCall.h"

#include "core/Packet.h"
#include "flow/GameController.h"

KIV_REGISTER_GAME_CLASS(GameControllerFadeOutMusicCall, RPC, RuntimeClass::nameToClassID(u"GameControllerFadeOutMusicCall"))

void GameControllerFadeOutMusicCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<GameController>(packet);
    // The length travels as a 16-bit float, so the receiver gets a rounded value.
    packet.doFloat16(seconds);
}

void GameControllerFadeOutMusicCall::execute()
{
    static_cast<GameController*>(target)->local_fadeOutMusic(seconds);
}
