#pragma once
// AttachNode::setRemoveOwnerWhenDone. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class AttachNodeSetRemoveOwnerWhenDoneCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    AttachNodeSetRemoveOwnerWhenDoneCall() : RPC(true, true, false) {}

    // The target must be a AttachNode.
    void serializeArgs(Packet& packet) override;
    void execute() override;

    bool bRemove = false;
};
