/*
 * Wire form of Present::construct: the target, then x, y, speed, angle and size as 16-bit floats
 * in that order, which execute hands to local_construct.
 */
#include "enemies/PresentConstructCall.h"

#include "core/Packet.h"
#include "enemies/Present.h"

KIV_REGISTER_GAME_CLASS(PresentConstructCall, RPC, RuntimeClass::nameToClassID(u"PresentConstructCall"))

void PresentConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Present>(packet);
    packet.doFloat16(x);
    packet.doFloat16(y);
    packet.doFloat16(speed);
    packet.doFloat16(angle);
    packet.doFloat16(size);
}

void PresentConstructCall::execute()
{
    static_cast<Present*>(target)->local_construct(x, y, speed, angle, size);
}

bool PresentConstructCall::acceptsReceived(NetRole&) const
{
    // size > 0 also refuses a size that is not a number, because the comparison is then false. A
    // box with a node is already built and is refused too.
    return target && !static_cast<Present*>(target)->attachNode() && size > 0.0f;
}
