#pragma once
// HitCircle::rpcSetDamageMultiplier. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class HitCircleSetDamageMultiplierCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    HitCircleSetDamageMultiplierCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float value = 1.0f;
};
