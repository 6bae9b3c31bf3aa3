#pragma once
// Tentacle::aim: the point to aim at (x and y as 16-bit floats, z arrives as
// 0) and the rate of the swing (16-bit). Runs on every machine; a client
// never sends it.

#include "media/Vec3.h"
#include "net/RPC.h"

class TentacleAimCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    TentacleAimCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void describeArgs(PropertyContainer* parent) override;
    void execute() override;

    Vec3 point;
    float rate = 0.0f;
};
