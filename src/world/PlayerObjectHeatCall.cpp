/*
 * Sends a ship's heat reserve as a 16-bit float and passes it to local_setHeatReserve on arrival.
 */
#include "world/PlayerObjectHeatCall.h"

#include "core/Packet.h"
#include "world/PlayerObject.h"

KIV_REGISTER_GAME_CLASS(PlayerObjectHeatCall, RPC, RuntimeClass::nameToClassID(u"PlayerObjectHeatCall"))

void PlayerObjectHeatCall::serializeArgs(Packet& packet)
{
    PlayerObjectCall::serializeArgs(packet);
    packet.doFloat16(value);
}

void PlayerObjectHeatCall::execute()
{
    ship()->local_setHeatReserve(value);
}
