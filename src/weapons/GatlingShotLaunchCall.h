#pragma once
// GatlingShotBase::launch: owner (may be null), x, y (16-bit floats, z 0),
// angle and speed (16-bit floats). Runs on every machine; a client never
// sends it.

#include "net/RPC.h"

class PlayerInfo;

class GatlingShotLaunchCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    GatlingShotLaunchCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    PlayerInfo* owner = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float speed = 0.0f;
};
