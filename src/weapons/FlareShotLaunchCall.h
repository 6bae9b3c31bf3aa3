#pragma once
// FlareShot::launch: owner, muzzle offset x, y (16-bit floats, z 0), aim and
// cone angles (16-bit floats), damage (int) and intensity (16-bit float).
// Runs on every machine; a client never sends it.

#include "net/RPC.h"

#include <cstdint>

class PlayerInfo;

class FlareShotLaunchCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    FlareShotLaunchCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    PlayerInfo* owner = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float aimAngle = 0.0f;
    float coneAngle = 0.0f;
    int32_t damage = 0;
    float intensity = 0.0f;
};
