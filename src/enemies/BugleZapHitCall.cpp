/*
 * Carries the ship circle a bugle's zap crossed, as a pointer after the target, and hands it to
 * local_zapHit.
 */
#include "enemies/BugleZapHitCall.h"

#include "core/Packet.h"
#include "enemies/Bugle.h"
#include "world/HitCircle.h"

KIV_REGISTER_GAME_CLASS(BugleZapHitCall, RPC, RuntimeClass::nameToClassID(u"BugleZapHitCall"))

void BugleZapHitCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Bugle>(packet);
    packet.doPointer(circle);
}

void BugleZapHitCall::execute()
{
    static_cast<Bugle*>(target)->local_zapHit(circle);
}

bool BugleZapHitCall::acceptsReceived(NetRole&) const
{
    // A call with a null target or circle is refused.
    return target && circle;
}
