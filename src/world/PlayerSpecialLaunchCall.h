#pragma once
// PlayerSpecial::rpcLaunch; z does not travel. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class PlayerSpecialLaunchCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    PlayerSpecialLaunchCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float x = 0.0f;
    float y = 0.0f;
};
