/*
 * Network call carrying a wave number to a GameController; execute accepts 0 through kLastWave and
 * logs any other value under DROPPED_WAVE.
 */
#include "flow/GameControllerSetWaveCall.h"

#include "core/FormatString.h"
#include "core/Packet.h"
#include "flow/GameController.h"

KIV_REGISTER_GAME_CLASS(GameControllerSetWaveCall, RPC, RuntimeClass::nameToClassID(u"GameControllerSetWaveCall"))

void GameControllerSetWaveCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<GameController>(packet);
    packet.doInt(wave);
}

void GameControllerSetWaveCall::execute()
{
    // Both ends are inclusive: -1 or kLastWave + 1 stops here and never reaches local_setWave.
    if (wave < 0 || wave > GameController::kLastWave) {
        static_cast<GameController*>(target)->logDroppedCall(GameController::DROPPED_WAVE, u"GameControllerSetWaveCall::execute",
                                                             [&] { return formatString(u"Dropped wave %d from the network.", wave); });
        return;
    }
    static_cast<GameController*>(target)->local_setWave(wave);
}
