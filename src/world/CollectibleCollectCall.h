#pragma once
// Collectible::rpcCollect: the pick-up taken by a hit circle; a record without the circle is refused. Runs on every
// machine; a client never sends it.

#include "net/RPC.h"

class HitCircle;

class CollectibleCollectCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    CollectibleCollectCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    HitCircle* collector = nullptr;
};
