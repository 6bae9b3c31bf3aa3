#pragma once
// SuperMissile::launch: the owner and where it starts (x, y as 16-bit floats, z 0). Runs on every machine; a client
// never sends it.

#include "net/RPC.h"

class PlayerInfo;

class SuperMissileLaunchCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    SuperMissileLaunchCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    PlayerInfo* owner = nullptr;
    float x = 0.0f;
    float y = 0.0f;
};
