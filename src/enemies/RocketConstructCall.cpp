/*
 * Carries Rocket::construct as its target alone. Running it calls local_construct, and a received
 * call is refused if the target is missing or already has an attach node.
 */
#include "enemies/RocketConstructCall.h"

#include "core/Packet.h"
#include "enemies/Rocket.h"

KIV_REGISTER_GAME_CLASS(RocketConstructCall, RPC, RuntimeClass::nameToClassID(u"RocketConstructCall"))

void RocketConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Rocket>(packet);
}

void RocketConstructCall::execute()
{
    static_cast<Rocket*>(target)->local_construct();
}

bool RocketConstructCall::acceptsReceived(NetRole&) const
{
    return target && !static_cast<Rocket*>(target)->attachNode();
}
