#pragma once
// EnergyPull::construct: the owner, the orbit's radius (above 0), speed and
// offset. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class PlayerInfo;

class EnergyPullConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    EnergyPullConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    PlayerInfo* owner = nullptr;
    float radius = 0.0f;
    float speed = 0.0f;
    float offset = 0.0f;
};
