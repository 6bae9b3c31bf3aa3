/*
 * Carries Scooter::construct as its target alone. Running it calls local_construct, and a received
 * call is refused if the target is missing or already has an attach node.
 */
#include "enemies/ScooterConstructCall.h"

#include "core/Packet.h"
#include "enemies/Scooter.h"

KIV_REGISTER_GAME_CLASS(ScooterConstructCall, RPC, RuntimeClass::nameToClassID(u"ScooterConstructCall"))

void ScooterConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Scooter>(packet);
}

void ScooterConstructCall::execute()
{
    static_cast<Scooter*>(target)->local_construct();
}

bool ScooterConstructCall::acceptsReceived(NetRole&) const
{
    return target && !static_cast<Scooter*>(target)->attachNode();
}
