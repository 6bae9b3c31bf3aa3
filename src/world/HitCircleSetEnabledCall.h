#pragma once
// HitCircle::rpcSetEnabled. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class HitCircleSetEnabledCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    HitCircleSetEnabledCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool value = false;
};
