#pragma once
// LaserRay::launch: owner, muzzle offset x, y (16-bit floats, z 0) and the
// angle (16-bit float). Runs on every machine; a client never sends it.

#include "net/RPC.h"

class PlayerInfo;

class LaserRayLaunchCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    LaserRayLaunchCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    PlayerInfo* owner = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
};
