#pragma once
// ShipRing::start: the owner and the seconds the ring lasts (a 16-bit float).
// Runs on every machine; a client never sends it.

#include "net/RPC.h"

class PlayerInfo;

class ShipRingStartCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    ShipRingStartCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    PlayerInfo* owner = nullptr;
    float seconds = 0.0f;
};
