#pragma once
// UfoBoss4::construct: no arguments. Runs on every machine; a client never
// sends it. A peer may not build a saucer's parts twice.

#include "net/RPC.h"

class UfoBoss4ConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    UfoBoss4ConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
};
