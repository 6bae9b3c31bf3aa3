/*
 * Remote call for AttachNode::clearMotions. Only the target travels, and on arrival the node's
 * running and finished command lists are emptied.
 */
#include "world/AttachNodeClearMotionsCall.h"

#include "core/Packet.h"
#include "world/AttachNode.h"

KIV_REGISTER_GAME_CLASS(AttachNodeClearMotionsCall, RPC, 0xac33811f)

void AttachNodeClearMotionsCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<AttachNode>(packet);
}

void AttachNodeClearMotionsCall::execute()
{
    static_cast<AttachNode*>(target)->local_clearMotions();
}
