/*
 * Sends the owning player of a ship and, on arrival, has the ship run local_construct with it.
 */
#include "world/PlayerObjectConstructCall.h"

#include "core/Packet.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

KIV_REGISTER_GAME_CLASS(PlayerObjectConstructCall, RPC, RuntimeClass::nameToClassID(u"PlayerObjectConstructCall"))

void PlayerObjectConstructCall::serializeArgs(Packet& packet)
{
    PlayerObjectCall::serializeArgs(packet);
    packet.doPointer(owner);
}

void PlayerObjectConstructCall::execute()
{
    ship()->local_construct(owner);
}

bool PlayerObjectConstructCall::acceptsReceived(NetRole&) const
{
    // Refuses a record whose ship or owner pointer came out null.
    return target && owner;
}
