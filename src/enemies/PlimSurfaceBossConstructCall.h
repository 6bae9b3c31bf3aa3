#pragma once
// PlimSurfaceBoss::construct: no arguments. Runs on every machine; a client never
// sends it. A peer may not build the shell's parts twice.

#include "net/RPC.h"

class PlimSurfaceBossConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    PlimSurfaceBossConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
};
