/*
 * Remote call for AttachNode::construct. Only the target travels, and on arrival the node makes
 * and registers its finished list if it has none.
 */
#include "world/AttachNodeConstructCall.h"

#include "core/Packet.h"
#include "world/AttachNode.h"

KIV_REGISTER_GAME_CLASS(AttachNodeConstructCall, RPC, 0x75a5f715)

void AttachNodeConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<AttachNode>(packet);
}

void AttachNodeConstructCall::execute()
{
    static_cast<AttachNode*>(target)->local_construct();
}
