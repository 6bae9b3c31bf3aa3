#include "world/AttachNodeSetAngleModeCall.h"

#include "core/Packet.h"
#include "world/AttachNode.h"

KIV_REGISTER_GAME_CLASS(AttachNodeSetAngleModeCall, RPC, 0x9b6d5bf8)

void AttachNodeSetAngleModeCall::serializeArgs(Packet& packet)
{
    auto* typed = static_cast<AttachNode*>(target);
    packet.doPointer(typed);
    target = typed;
    packet.doInt(angleMode);
}

void AttachNodeSetAngleModeCall::execute()
{
    static_cast<AttachNode*>(target)->local_setAngleMode(angleMode);
}
