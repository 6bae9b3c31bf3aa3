/*
 * Remote call for AttachNode::setAngleMode. The mode travels as a full int after the target and is
 * stored on arrival; tick leaves localAngle alone for unknown values.
 */
#include "world/AttachNodeSetAngleModeCall.h"

#include "core/Packet.h"
#include "world/AttachNode.h"

KIV_REGISTER_GAME_CLASS(AttachNodeSetAngleModeCall, RPC, 0x9b6d5bf8)

void AttachNodeSetAngleModeCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<AttachNode>(packet);
    packet.doInt(angleMode);
}

void AttachNodeSetAngleModeCall::execute()
{
    static_cast<AttachNode*>(target)->local_setAngleMode(angleMode);
}
