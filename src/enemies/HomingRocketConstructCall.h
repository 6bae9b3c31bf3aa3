#pragma once
// HomingRocket::construct: the speed as a 32-bit float; a record whose speed
// is not a finite number of at least 0 is refused. Runs on every machine; a
// client never sends it.
// A peer may not build a rocket's parts twice.

#include "net/RPC.h"

class HomingRocketConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    HomingRocketConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    double speed = 0.0;
};
