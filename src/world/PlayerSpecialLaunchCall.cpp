/*
 * Sends a special's launch point as two 16-bit floats and runs its launch there on arrival.
 */
#include "world/PlayerSpecialLaunchCall.h"

#include "core/Packet.h"
#include "world/PlayerSpecial.h"

KIV_REGISTER_GAME_CLASS(PlayerSpecialLaunchCall, RPC, RuntimeClass::nameToClassID(u"PlayerSpecialLaunchCall"))

void PlayerSpecialLaunchCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<PlayerSpecial>(packet);
    packet.doFloat16(x);
    packet.doFloat16(y);
}

void PlayerSpecialLaunchCall::execute()
{
    // z is always 0.
    static_cast<PlayerSpecial*>(target)->launch(x, y, 0.0f);
}
