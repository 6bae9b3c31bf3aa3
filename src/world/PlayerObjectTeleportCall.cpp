/*
 * Sends a jump of a ship to x, y, each a 16-bit float, and runs local_teleport with them on
 * arrival.
 */
#include "world/PlayerObjectTeleportCall.h"

#include "core/Packet.h"
#include "world/PlayerObject.h"

KIV_REGISTER_GAME_CLASS(PlayerObjectTeleportCall, RPC, RuntimeClass::nameToClassID(u"PlayerObjectTeleportCall"))

void PlayerObjectTeleportCall::serializeArgs(Packet& packet)
{
    PlayerObjectCall::serializeArgs(packet);
    packet.doFloat16(x);
    packet.doFloat16(y);
}

void PlayerObjectTeleportCall::execute()
{
    ship()->local_teleport(x, y);
}
