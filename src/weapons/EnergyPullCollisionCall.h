#pragma once
// An energy pull's touch of two hit circles, as any game object's collision call (GameObject::rpcCollision, which
// the game sends); registered for the pull's own override. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class HitCircle;

class EnergyPullCollisionCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    EnergyPullCollisionCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    HitCircle* own = nullptr;
    HitCircle* other = nullptr;
};
