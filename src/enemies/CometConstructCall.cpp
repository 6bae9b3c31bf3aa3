/*
 * Carries Comet::construct to peers: the target as a Comet, then position, speed, angle and size
 * as 16-bit floats; executing it runs the comet's local_construct with those values.
 */
#include "enemies/CometConstructCall.h"

#include "core/Packet.h"
#include "enemies/Comet.h"

KIV_REGISTER_GAME_CLASS(CometConstructCall, RPC, RuntimeClass::nameToClassID(u"CometConstructCall"))

void CometConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Comet>(packet);
    packet.doFloat16(x);
    packet.doFloat16(y);
    packet.doFloat16(speed);
    packet.doFloat16(angle);
    packet.doFloat16(size);
}

void CometConstructCall::execute()
{
    static_cast<Comet*>(target)->local_construct(x, y, speed, angle, size);
}

bool CometConstructCall::acceptsReceived(NetRole&) const
{
    // A received call is refused with no target, when the comet already has an attach node, or
    // when size is not positive (a NaN size fails too).
    return target && !static_cast<Comet*>(target)->attachNode() && size > 0.0f;
}
