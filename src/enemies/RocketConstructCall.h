#pragma once
// Rocket::construct: the target only. Runs on every machine; a client never
// sends it.
// A peer may not build a rocket's parts twice.

#include "net/RPC.h"

class RocketConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    RocketConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
};
