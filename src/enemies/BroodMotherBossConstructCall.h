#pragma once
// BroodMotherBoss::construct: no arguments. Runs on every machine; a client never
// sends it. A peer may not build the brood mother's parts twice.

#include "net/RPC.h"

class BroodMotherBossConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    BroodMotherBossConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
};
