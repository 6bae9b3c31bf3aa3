#pragma once
// AttachNode::setPlacement: the local placement and the attach factor; z does not travel. Runs on every machine; a client never sends it.

#include "media/Vec3.h"
#include "net/RPC.h"

class AttachNodeSetPlacementCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    AttachNodeSetPlacementCall() : RPC(true, true, false) {}

    // The target must be a AttachNode.
    void serializeArgs(Packet& packet) override;
    void execute() override;

    Vec3 localPosition;
    float localAngle = 0.0f;
    float attachFactor = 0.0f;
};
