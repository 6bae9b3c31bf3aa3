#pragma once
// Bugle::zapHit: the ship circle the zap crossed. Runs on every machine; a
// client never sends it. A call without a circle is refused.

#include "net/RPC.h"

class HitCircle;

class BugleZapHitCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    BugleZapHitCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

    HitCircle* circle = nullptr;
};
