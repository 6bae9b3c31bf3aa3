/*
 * Sends a pan's construction as the owner pointer, then radius, speed and offset as 16-bit floats.
 * On arrival it applies them on that machine's pan through local_construct.
 */
#include "world/FryingPanConstructCall.h"

#include "core/Packet.h"
#include "world/FryingPan.h"
#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(FryingPanConstructCall, RPC, RuntimeClass::nameToClassID(u"FryingPanConstructCall"))

void FryingPanConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<FryingPan>(packet);
    packet.doPointer(owner);
    packet.doFloat16(radius);
    packet.doFloat16(speed);
    packet.doFloat16(offset);
}

void FryingPanConstructCall::execute()
{
    static_cast<FryingPan*>(target)->local_construct(owner, radius, speed, offset);
}
