/*
 * Network call carrying a messenger, text index, text and seconds to a GameController; execute
 * logs and drops a messenger that isMessengerLine rejects, otherwise sets the message locally.
 */
#include "flow/GameControllerSetMessageCall.h"

#include "core/FormatString.h"
#include "core/Packet.h"
#include "flow/GameController.h"

KIV_REGISTER_GAME_CLASS(GameControllerSetMessageCall, RPC, RuntimeClass::nameToClassID(u"GameControllerSetMessageCall"))

void GameControllerSetMessageCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<GameController>(packet);
    packet.doInt(messenger);
    packet.doInt(textIndex);
    // The text is read or written bounded by kMaxMessageLength.
    packet.doUString(text, GameController::kMaxMessageLength);
    packet.doFloat16(seconds);
}

void GameControllerSetMessageCall::execute()
{
    if (!GameController::isMessengerLine(messenger)) {
        // The log text comes from a lambda, so it is formatted only if logDroppedCall calls it.
        static_cast<GameController*>(target)->logDroppedCall(
            GameController::DROPPED_MESSENGER, u"GameControllerSetMessageCall::execute",
            [&] { return formatString(u"Dropped messenger %d from the network.", messenger); });
        return;
    }
    static_cast<GameController*>(target)->local_setMessage(messenger, textIndex, text, seconds);
}
