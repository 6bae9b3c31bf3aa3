#pragma once
// GameObject::rpcCollision: a touch of two hit circles; a record without both is refused. Runs on every machine; a
// client never sends it.

#include "net/RPC.h"

class HitCircle;

class GameObjectCollisionCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    GameObjectCollisionCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    HitCircle* own = nullptr;
    HitCircle* other = nullptr;
};
