/*
 * Sends the server's x and y for a ship as 16-bit floats with a still flag; on arrival it runs
 * local_setServerPosition.
 */
#include "world/PlayerObjectServerPositionCall.h"

#include "core/Packet.h"
#include "world/PlayerObject.h"

KIV_REGISTER_GAME_CLASS(PlayerObjectServerPositionCall, RPC,
                        RuntimeClass::nameToClassID(u"PlayerObjectServerPositionCall"))

void PlayerObjectServerPositionCall::serializeArgs(Packet& packet)
{
    PlayerObjectCall::serializeArgs(packet);
    packet.doFloat16(x);
    packet.doFloat16(y);
    packet.doBool(bStill);
}

void PlayerObjectServerPositionCall::execute()
{
    // z is always 0 here.
    ship()->local_setServerPosition(x, y, 0.0f, bStill);
}
