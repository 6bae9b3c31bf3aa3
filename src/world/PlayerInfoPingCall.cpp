/*
 * Carries a ping time in seconds through doFloat16 and, on execution, stores it directly in the
 * player's ping field.
 */
#include "world/PlayerInfoPingCall.h"

#include "core/Packet.h"
#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(PlayerInfoPingCall, RPC, RuntimeClass::nameToClassID(u"PlayerInfoPingCall"))

void PlayerInfoPingCall::serializeArgs(Packet& packet)
{
    PlayerInfoCall::serializeArgs(packet);
    packet.doFloat16(seconds);
}

void PlayerInfoPingCall::execute()
{
    player()->ping = seconds;
}
