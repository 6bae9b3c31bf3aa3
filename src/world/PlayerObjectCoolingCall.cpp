/*
 * Sends a ship's cooling rate as a 16-bit float.
 */
#include "world/PlayerObjectCoolingCall.h"

#include "core/Packet.h"
#include "world/PlayerObject.h"

KIV_REGISTER_GAME_CLASS(PlayerObjectCoolingCall, RPC, RuntimeClass::nameToClassID(u"PlayerObjectCoolingCall"))

void PlayerObjectCoolingCall::serializeArgs(Packet& packet)
{
    PlayerObjectCall::serializeArgs(packet);
    packet.doFloat16(value);
}

void PlayerObjectCoolingCall::execute()
{
    // Sets the field directly; no local_ method of the ship runs.
    ship()->coolingRate = value;
}
