#pragma once
// Scooter::construct: the target only. Runs on every machine; a client never
// sends it.
// A peer may not build a scooter's parts twice.

#include "net/RPC.h"

class ScooterConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    ScooterConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
};
