#pragma once
// FryingPan::rpcSetAngle. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class FryingPanSetAngleCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    FryingPanSetAngleCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float angle = 0.0f;
};
