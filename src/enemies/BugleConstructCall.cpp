/*
 * Carries Bugle::construct's first delay, period and facing, and runs local_construct with them on
 * arrival.
 */
#include "enemies/BugleConstructCall.h"

#include "core/Packet.h"
#include "enemies/Bugle.h"

KIV_REGISTER_GAME_CLASS(BugleConstructCall, RPC, RuntimeClass::nameToClassID(u"BugleConstructCall"))

void BugleConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Bugle>(packet);
    // Both times pass through float locals as 16-bit floats; only a reader copies them back, so a
    // writer's own fields keep their full values.
    float delay = float(firstDelay);
    packet.doFloat16(delay);
    float seconds = float(period);
    packet.doFloat16(seconds);
    packet.doInt(facing);
    if (!packet.bWriting) {
        firstDelay = double(delay);
        period = double(seconds);
    }
}

void BugleConstructCall::execute()
{
    static_cast<Bugle*>(target)->local_construct(facing, firstDelay, period);
}

bool BugleConstructCall::acceptsReceived(NetRole&) const
{
    // A bugle that already has an attach node has been built, and is refused.
    return target && !static_cast<Bugle*>(target)->attachNode();
}
