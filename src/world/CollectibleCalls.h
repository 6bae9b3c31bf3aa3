#pragma once
// The remote calls of the pick-ups; each runs on every machine and travels
// from the server only.

#include "net/RPC.h"

class HitCircle;
class PlayerInfo;

class CollectibleCollectCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    CollectibleCollectCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    HitCircle* collector = nullptr;
};

class CollectibleReserveCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    CollectibleReserveCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    PlayerInfo* player = nullptr;
};
