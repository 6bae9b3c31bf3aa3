/*
 * Carries a player's host ID, number and name; receivers refuse it without a target or with a
 * number outside 0 to kMaxPlayers - 1, else local_construct gets all three.
 */
#include "world/PlayerInfoConstructCall.h"

#include "core/Packet.h"
#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(PlayerInfoConstructCall, RPC, RuntimeClass::nameToClassID(u"PlayerInfoConstructCall"))

void PlayerInfoConstructCall::serializeArgs(Packet& packet)
{
    PlayerInfoCall::serializeArgs(packet);
    packet.doRaw(hostID);
    packet.doInt(playerID);
    packet.doUString(name, PlayerInfo::kMaxNameLength);
}

void PlayerInfoConstructCall::execute()
{
    player()->local_construct(hostID, playerID, name);
}

bool PlayerInfoConstructCall::acceptsReceived(NetRole&) const
{
    return target && playerID >= 0 && playerID < PlayerInfo::kMaxPlayers;
}
