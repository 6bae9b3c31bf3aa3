#pragma once
// Tentacle::fire: where the gun is (x and y as 16-bit floats, z arrives as
// 0) and the angle it fires along (16-bit). Runs on every machine; a client
// never sends it. Each gun class has its own record in the same layout.

#include "media/Vec3.h"
#include "net/RPC.h"

class TentacleFireCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    TentacleFireCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void describeArgs(PropertyContainer* parent) override;
    void execute() override;

    Vec3 from;
    float angle = 0.0f;

protected:
    // The arguments after the target (the gun classes' records share them).
    void serializeFields(Packet& packet);
};
