/*
 * Carries Sphereship::construct as its target alone. Running it calls local_construct, and a
 * received call is refused if the target is missing or already has an attach node.
 */
#include "enemies/SphereshipConstructCall.h"

#include "core/Packet.h"
#include "enemies/Sphereship.h"

KIV_REGISTER_GAME_CLASS(SphereshipConstructCall, RPC, RuntimeClass::nameToClassID(u"SphereshipConstructCall"))

void SphereshipConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Sphereship>(packet);
}

void SphereshipConstructCall::execute()
{
    static_cast<Sphereship*>(target)->local_construct();
}

bool SphereshipConstructCall::acceptsReceived(NetRole&) const
{
    return target && !static_cast<Sphereship*>(target)->attachNode();
}
