#pragma once
// Tentacle::construct: the arm's root on its boss (x and y as 16-bit floats,
// z arrives as 0), the direction of the unbent arm (16-bit) and which arm
// sprite it wears. Runs on every machine; a client never sends it. A peer
// may not build an arm's parts twice.

#include "media/Vec3.h"
#include "net/RPC.h"

class TentacleConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    TentacleConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void describeArgs(PropertyContainer* parent) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

    Vec3 root;
    float baseAngle = 0.0f;
    bool bVariant = false;
};
