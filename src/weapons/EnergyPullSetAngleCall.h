#pragma once
// EnergyPull::rpcSetAngle: the server's orbit angle (a 16-bit float). Runs on clients only.

#include "net/RPC.h"

class EnergyPullSetAngleCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    EnergyPullSetAngleCall() : RPC(false, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float angle = 0.0f;
};
