#pragma once
// AttachNode::setAngleMode. Runs on every machine; a client never sends it.

#include "net/RPC.h"

#include <cstdint>

class AttachNodeSetAngleModeCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    AttachNodeSetAngleModeCall() : RPC(true, true, false) {}

    // The target must be a AttachNode.
    void serializeArgs(Packet& packet) override;
    void execute() override;

    int32_t angleMode = 0;
};
