/*
 * Sends a ship's overheat flag as one bool and hands it to local_setOverheated on every machine
 * that receives it.
 */
#include "world/PlayerObjectOverheatCall.h"

#include "core/Packet.h"
#include "world/PlayerObject.h"

KIV_REGISTER_GAME_CLASS(PlayerObjectOverheatCall, RPC, RuntimeClass::nameToClassID(u"PlayerObjectOverheatCall"))

void PlayerObjectOverheatCall::serializeArgs(Packet& packet)
{
    PlayerObjectCall::serializeArgs(packet);
    packet.doBool(value);
}

void PlayerObjectOverheatCall::execute()
{
    ship()->local_setOverheated(value);
}
