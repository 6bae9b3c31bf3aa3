/*
 * Carries a chat line to the server, serialized with a PlayerInfo::kMaxChatLength limit; the
 * reader records the packet's sender, and acceptsReceived runs it only when that sender hosts the
 * target player.
 */
#include "world/PlayerInfoChatCall.h"

#include "core/Packet.h"
#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(PlayerInfoChatCall, RPC, RuntimeClass::nameToClassID(u"PlayerInfoChatCall"))

void PlayerInfoChatCall::serializeArgs(Packet& packet)
{
    PlayerInfoCall::serializeArgs(packet);
    packet.doUString(text, PlayerInfo::kMaxChatLength);
    if (!packet.bWriting)
        senderHostUID = packet.senderHostUID;
}

void PlayerInfoChatCall::execute()
{
    player()->local_sendChatMessage(text);
}

bool PlayerInfoChatCall::acceptsReceived(NetRole&) const
{
    return target && player()->hostID == senderHostUID;
}
