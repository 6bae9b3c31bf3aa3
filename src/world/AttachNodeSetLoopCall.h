#pragma once
// AttachNode::setLoop. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class AttachNodeSetLoopCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    AttachNodeSetLoopCall() : RPC(true, true, false) {}

    // The target must be a AttachNode.
    void serializeArgs(Packet& packet) override;
    void execute() override;

    bool bLoop = false;
};
