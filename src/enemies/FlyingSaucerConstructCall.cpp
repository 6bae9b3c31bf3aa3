/*
 * Sends and receives the saucer's construct call: it writes the target and the type, then builds
 * the saucer's parts with that type, refusing a saucer already built or an out-of-range type.
 */
#include "enemies/FlyingSaucerConstructCall.h"

#include "core/Packet.h"
#include "enemies/FlyingSaucer.h"

KIV_REGISTER_GAME_CLASS(FlyingSaucerConstructCall, RPC, RuntimeClass::nameToClassID(u"FlyingSaucerConstructCall"))

void FlyingSaucerConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<FlyingSaucer>(packet);
    packet.doInt(type);
}

void FlyingSaucerConstructCall::execute()
{
    static_cast<FlyingSaucer*>(target)->local_construct(type);
}

bool FlyingSaucerConstructCall::acceptsReceived(NetRole&) const
{
    return target && !static_cast<FlyingSaucer*>(target)->attachNode() && type >= 0 && type < FlyingSaucer::kTypes;
}
