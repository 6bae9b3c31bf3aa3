#pragma once
// LaserRay::showBeam: whether the ray hit (one bit), the beam's length and
// the hit angle (16-bit floats). Runs on the clients only.

#include "net/RPC.h"

class LaserRayShowBeamCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    LaserRayShowBeamCall() : RPC(false, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool bHit = false;
    float length = 0.0f;
    float angle = 0.0f;
};
