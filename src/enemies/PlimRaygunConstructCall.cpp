/*
 * Wire form of PlimRaygun::construct: the target, then minX and maxX as 16-bit floats, which
 * execute hands to local_construct.
 */
#include "enemies/PlimRaygunConstructCall.h"

#include "core/Packet.h"
#include "enemies/PlimRaygun.h"

KIV_REGISTER_GAME_CLASS(PlimRaygunConstructCall, RPC, RuntimeClass::nameToClassID(u"PlimRaygunConstructCall"))

void PlimRaygunConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<PlimRaygun>(packet);
    packet.doFloat16(minX);
    packet.doFloat16(maxX);
}

void PlimRaygunConstructCall::execute()
{
    static_cast<PlimRaygun*>(target)->local_construct(minX, maxX);
}

bool PlimRaygunConstructCall::acceptsReceived(NetRole&) const
{
    // local_construct dereferences attachNode() right after createParts, so a gun with a node is
    // already built and a second call is refused.
    return target && !static_cast<PlimRaygun*>(target)->attachNode();
}
