#include "shell/OverlayStackSelectCall.h"

#include "core/Packet.h"
#include "shell/OverlayStack.h"

KIV_REGISTER_GAME_CLASS(OverlayStackSelectCall, RPC, RuntimeClass::nameToClassID(u"OverlayStackSelectCall"))

void OverlayStackSelectCall::serializeArgs(Packet& packet)
{
    auto* stack = static_cast<OverlayStack*>(target);
    packet.doPointer(stack);
    target = stack;
    packet.doInt(stackNumber);
}

void OverlayStackSelectCall::execute()
{
    static_cast<OverlayStack*>(target)->local_selectStack(stackNumber);
}
