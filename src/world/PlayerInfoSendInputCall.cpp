/*
 * Carries one sample of a player's input to the server: x and y of pointer and steering, the two
 * buttons, a key number and a character, all passed to local_setInput on execution.
 */
#include "world/PlayerInfoSendInputCall.h"

#include "core/Packet.h"
#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(PlayerInfoSendInputCall, RPC, RuntimeClass::nameToClassID(u"PlayerInfoSendInputCall"))

void PlayerInfoSendInputCall::serializeArgs(Packet& packet)
{
    PlayerInfoCall::serializeArgs(packet);
    packet.doFloat16(pointer.x);
    packet.doFloat16(pointer.y);
    packet.doFloat16(control.x);
    packet.doFloat16(control.y);
    packet.doBool(bFire);
    packet.doBool(bMissile);
    packet.doInt(pressedKey);
    packet.doInt(typedChar);
    // Only the reader sets these: z never travels, and the sender ID comes from the packet rather
    // than the payload, for the host check in acceptsReceived.
    if (!packet.bWriting) {
        pointer.z = control.z = 0.0f;
        senderHostUID = packet.senderHostUID;
    }
}

void PlayerInfoSendInputCall::execute()
{
    player()->local_setInput(pointer, control, bFire, bMissile, pressedKey, typedChar);
}

bool PlayerInfoSendInputCall::acceptsReceived(NetRole&) const
{
    // A machine steers only its own player, with keys and characters that exist.
    return target && player()->hostID == senderHostUID && pressedKey >= 0 && pressedKey < PlayerInfo::kKeyCount &&
           typedChar >= 0 && typedChar <= 0xFFFF;
}
