/*
 * Sends HitCircle::attach's owner, offset and radius after the target, and runs local_attach when
 * the call arrives.
 */
#include "world/HitCircleAttachCall.h"

#include "core/Packet.h"
#include "world/GameObject.h"
#include "world/HitCircle.h"

KIV_REGISTER_GAME_CLASS(HitCircleAttachCall, RPC, RuntimeClass::nameToClassID(u"HitCircleAttachCall"))

void HitCircleAttachCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<HitCircle>(packet);
    packet.doPointer(owner);
    // The offset and radius travel as 16-bit floats.
    packet.doFloat16(dx);
    packet.doFloat16(dy);
    packet.doFloat16(radius);
}

void HitCircleAttachCall::execute()
{
    static_cast<HitCircle*>(target)->local_attach(owner, dx, dy, radius);
}
