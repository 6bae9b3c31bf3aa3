#pragma once
// FlyingSaucer::construct: the type; a record with a type outside 0 to 3 is
// refused. Runs on every machine; a client never sends it.
// A peer may not build a saucer's parts twice.

#include "net/RPC.h"

#include <cstdint>

class FlyingSaucerConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    FlyingSaucerConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    int32_t type = 0;
};
