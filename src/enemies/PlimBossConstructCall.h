#pragma once
// PlimBoss::construct: no arguments. Runs on every machine; a client never
// sends it. A peer may not build the boss's parts twice.

#include "net/RPC.h"

class PlimBossConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    PlimBossConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
};
