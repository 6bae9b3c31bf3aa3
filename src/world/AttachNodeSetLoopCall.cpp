/*
 * Remote call for AttachNode::setLoop. The flag travels after the target and on arrival decides
 * whether finished commands restart.
 */
#include "world/AttachNodeSetLoopCall.h"

#include "core/Packet.h"
#include "world/AttachNode.h"

KIV_REGISTER_GAME_CLASS(AttachNodeSetLoopCall, RPC, 0x785aafc8)

void AttachNodeSetLoopCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<AttachNode>(packet);
    packet.doBool(bLoop);
}

void AttachNodeSetLoopCall::execute()
{
    static_cast<AttachNode*>(target)->local_setLoop(bLoop);
}
