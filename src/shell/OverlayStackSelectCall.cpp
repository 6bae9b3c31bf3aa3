/*
 * Sends a stack number to an OverlayStack: serializeArgs carries the target and the number both
 * ways, and execute hands the number to local_selectStack.
 */
#include "shell/OverlayStackSelectCall.h"

#include "core/Packet.h"
#include "shell/OverlayStack.h"

KIV_REGISTER_GAME_CLASS(OverlayStackSelectCall, RPC, RuntimeClass::nameToClassID(u"OverlayStackSelectCall"))

void OverlayStackSelectCall::serializeArgs(Packet& packet)
{
    auto* stack = static_cast<OverlayStack*>(target);
    packet.doPointer(stack);
    // Reading fills stack, so it goes back into target.
    target = stack;
    packet.doInt(stackNumber);
    // A peer's number outside the table is a damaged record.
    if (!packet.bWriting && !OverlayStack::isKnownStack(stackNumber))
        packet.setError();
}

void OverlayStackSelectCall::execute()
{
    static_cast<OverlayStack*>(target)->local_selectStack(stackNumber);
}
