#pragma once
// ZorbelBoss1::construct: the start x (16-bit float). Runs on every machine;
// a client never sends it. A peer may not build a bird's parts twice.

#include "net/RPC.h"

class ZorbelBoss1ConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    ZorbelBoss1ConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

    float startX = 0.0f;
};
