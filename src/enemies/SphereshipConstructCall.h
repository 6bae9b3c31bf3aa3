#pragma once
// Sphereship::construct: no arguments. Runs on every machine; a client never
// sends it. A peer may not build the sphereship's parts twice.

#include "net/RPC.h"

class SphereshipConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    SphereshipConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
};
