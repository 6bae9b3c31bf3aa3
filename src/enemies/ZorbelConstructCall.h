#pragma once
// Zorbel::construct: no arguments. Runs on every machine; a client never
// sends it. A peer may not build a bird's parts twice.

#include "net/RPC.h"

class ZorbelConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    ZorbelConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
};
