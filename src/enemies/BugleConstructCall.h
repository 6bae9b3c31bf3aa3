#pragma once
// Bugle::construct: the first delay and the period (16-bit floats) and the
// facing. Runs on every machine; a client never sends it. A peer may not
// build a bugle's parts twice.

#include "net/RPC.h"

#include <cstdint>

class BugleConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    BugleConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

    double firstDelay = 0.0;
    double period = 0.0;
    int32_t facing = 0;
};
