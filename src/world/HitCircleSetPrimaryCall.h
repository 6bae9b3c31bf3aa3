#pragma once
// HitCircle::rpcSetPrimary. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class HitCircleSetPrimaryCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    HitCircleSetPrimaryCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool value = false;
};
