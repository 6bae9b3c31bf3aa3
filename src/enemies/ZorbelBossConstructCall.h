#pragma once
// ZorbelBoss::construct: the start x (16-bit float). Runs on every machine;
// a client never sends it. A peer may not build a bird's parts twice.

#include "net/RPC.h"

class ZorbelBossConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    ZorbelBossConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

    float startX = 0.0f;
};
