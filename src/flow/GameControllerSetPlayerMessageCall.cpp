/*
 * Network call carrying a host id, messenger, text index, text and seconds to a GameController;
 * execute logs and drops a messenger that isMessengerLine rejects, otherwise sets that host's
 * message locally.
 */
#include "flow/GameControllerSetPlayerMessageCall.h"

#include "core/FormatString.h"
#include "core/Packet.h"
#include "flow/GameController.h"

KIV_REGISTER_GAME_CLASS(GameControllerSetPlayerMessageCall, RPC, RuntimeClass::nameToClassID(u"GameControllerSetPlayerMessageCall"))

void GameControllerSetPlayerMessageCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<GameController>(packet);
    // The host id goes as the raw bytes of its type, before the other fields; both sides must keep
    // this order.
    packet.doRaw(hostId);
    packet.doInt(messenger);
    packet.doInt(textIndex);
    // The text is read or written bounded by kMaxMessageLength.
    packet.doUString(text, GameController::kMaxMessageLength);
    packet.doFloat16(seconds);
}

void GameControllerSetPlayerMessageCall::execute()
{
    if (!GameController::isMessengerLine(messenger)) {
        static_cast<GameController*>(target)->logDroppedCall(
            GameController::DROPPED_MESSENGER, u"GameControllerSetPlayerMessageCall::execute",
            [&] { return formatString(u"Dropped messenger %d from the network.", messenger); });
        return;
    }
    static_cast<GameController*>(target)->local_setPlayerMessage(hostId, messenger, textIndex, text, seconds);
}
