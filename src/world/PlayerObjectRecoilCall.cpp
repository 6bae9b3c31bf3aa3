/*
 * Sends a ship's recoil strength and decay, each as a 16-bit float, and applies them with
 * local_recoil on arrival.
 */
#include "world/PlayerObjectRecoilCall.h"

#include "core/Packet.h"
#include "world/PlayerObject.h"

KIV_REGISTER_GAME_CLASS(PlayerObjectRecoilCall, RPC, RuntimeClass::nameToClassID(u"PlayerObjectRecoilCall"))

void PlayerObjectRecoilCall::serializeArgs(Packet& packet)
{
    PlayerObjectCall::serializeArgs(packet);
    packet.doFloat16(strength);
    packet.doFloat16(decay);
}

void PlayerObjectRecoilCall::execute()
{
    ship()->local_recoil(strength, decay);
}
