/*
 * Network call carrying a music number to a GameController; execute checks it against
 * MUSIC_NONE..MUSIC_THEME before setting the music locally.
 */
#include "flow/GameControllerSetMusicCall.h"

#include "core/FormatString.h"
#include "core/Packet.h"
#include "flow/GameController.h"

KIV_REGISTER_GAME_CLASS(GameControllerSetMusicCall, RPC, RuntimeClass::nameToClassID(u"GameControllerSetMusicCall"))

void GameControllerSetMusicCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<GameController>(packet);
    packet.doInt(music);
}

void GameControllerSetMusicCall::execute()
{
    // Both bounds are inclusive; a value from a peer outside them is logged under DROPPED_MUSIC
    // and never reaches local_setMusic.
    if (music < GameController::MUSIC_NONE || music > GameController::MUSIC_THEME) {
        static_cast<GameController*>(target)->logDroppedCall(GameController::DROPPED_MUSIC, u"GameControllerSetMusicCall::execute",
                                                             [&] { return formatString(u"Dropped music %d from the network.", music); });
        return;
    }
    static_cast<GameController*>(target)->local_setMusic(music);
}
