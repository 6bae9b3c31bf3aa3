#pragma once
// UfoBoss::construct: the part of the saucers' construct bodies they share; no
// arguments. Registered for the saucers' records to build on; the saucers
// send their own. A peer may not build a saucer's parts twice.

#include "net/RPC.h"

class UfoBossConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    UfoBossConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
};
