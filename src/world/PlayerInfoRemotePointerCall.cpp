/*
 * Carries a pointer's x and y, each through doFloat16; execute rebuilds the player's remotePointer
 * from them with z fixed at 0.
 */
#include "world/PlayerInfoRemotePointerCall.h"

#include "core/Packet.h"
#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(PlayerInfoRemotePointerCall, RPC, RuntimeClass::nameToClassID(u"PlayerInfoRemotePointerCall"))

void PlayerInfoRemotePointerCall::serializeArgs(Packet& packet)
{
    PlayerInfoCall::serializeArgs(packet);
    packet.doFloat16(x);
    packet.doFloat16(y);
}

void PlayerInfoRemotePointerCall::execute()
{
    player()->remotePointer = {x, y, 0.0f};
}
