#pragma once
// A frying pan's touch of two hit circles, handled as any game object's; a record without both circles is refused.
// Runs on every machine; a client never sends it.

#include "net/RPC.h"

class HitCircle;

class FryingPanCollisionCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    FryingPanCollisionCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    HitCircle* own = nullptr;
    HitCircle* other = nullptr;
};
