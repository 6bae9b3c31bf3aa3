/*
 * Remote call for AttachNode::setRemoveOwnerWhenDone. The flag travels after the target and is
 * stored in the node's bRemoveOwnerWhenDone field on arrival.
 */
#include "world/AttachNodeSetRemoveOwnerWhenDoneCall.h"

#include "core/Packet.h"
#include "world/AttachNode.h"

KIV_REGISTER_GAME_CLASS(AttachNodeSetRemoveOwnerWhenDoneCall, RPC, 0x982444f9)

void AttachNodeSetRemoveOwnerWhenDoneCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<AttachNode>(packet);
    packet.doBool(bRemove);
}

void AttachNodeSetRemoveOwnerWhenDoneCall::execute()
{
    static_cast<AttachNode*>(target)->local_setRemoveOwnerWhenDone(bRemove);
}
