#pragma once
// ClothedZorbelBoss::construct: no arguments. Runs on every machine; a
// client never sends it. A peer may not build a bird's parts twice.

#include "net/RPC.h"

class ClothedZorbelBossConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    ClothedZorbelBossConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
};
