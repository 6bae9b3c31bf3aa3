#pragma once
// AttachNode::construct: makes the node's list of finished commands. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class AttachNodeConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    AttachNodeConstructCall() : RPC(true, true, false) {}

    // The target must be a AttachNode.
    void serializeArgs(Packet& packet) override;
    void execute() override;
};
