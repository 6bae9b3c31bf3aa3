#pragma once
// SuperMine::launch: the owner and where it starts (x, y as 16-bit floats, z 0). Runs on every machine; a client
// never sends it.

#include "net/RPC.h"

class PlayerInfo;

class SuperMineLaunchCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    SuperMineLaunchCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    PlayerInfo* owner = nullptr;
    float x = 0.0f;
    float y = 0.0f;
};
