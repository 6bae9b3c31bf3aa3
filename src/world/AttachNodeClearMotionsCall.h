#pragma once
// AttachNode::clearMotions: both lists of commands emptied. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class AttachNodeClearMotionsCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    AttachNodeClearMotionsCall() : RPC(true, true, false) {}

    // The target must be a AttachNode.
    void serializeArgs(Packet& packet) override;
    void execute() override;
};
