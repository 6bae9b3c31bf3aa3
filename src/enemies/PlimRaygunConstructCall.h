#pragma once
// PlimRaygun::construct: the ends of the gun's band as two-byte floats. Runs
// on every machine; a client never sends it. A peer may not build a gun's
// parts twice.

#include "net/RPC.h"

class PlimRaygunConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    PlimRaygunConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

    float minX = 0.0f;
    float maxX = 0.0f;
};
