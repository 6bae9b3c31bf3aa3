/*
 * Remote call for AttachNode::setPlacement. x, y, angle and factor travel in half precision, and z
 * is zeroed on reading. On arrival the node takes the placement and updates its world position at
 * once, as a snap.
 */
#include "world/AttachNodeSetPlacementCall.h"

#include "core/Packet.h"
#include "world/AttachNode.h"

KIV_REGISTER_GAME_CLASS(AttachNodeSetPlacementCall, RPC, 0xaf23fe63)

void AttachNodeSetPlacementCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<AttachNode>(packet);
    packet.doFloat16(localPosition.x);
    packet.doFloat16(localPosition.y);
    if (!packet.bWriting)
        localPosition.z = 0.0f;
    packet.doFloat16(localAngle);
    packet.doFloat16(attachFactor);
}

void AttachNodeSetPlacementCall::execute()
{
    static_cast<AttachNode*>(target)->local_setPlacement(localPosition, localAngle, attachFactor);
}
