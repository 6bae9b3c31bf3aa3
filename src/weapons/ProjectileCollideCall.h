#pragma once
// Projectile::rpcCollide: a point-like shot touched a circle; each machine
// takes the impact point from its own copy of the shot. Runs on every
// machine; a client never sends it. A record without its circle is refused.

#include "net/RPC.h"

class HitCircle;

class ProjectileCollideCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    ProjectileCollideCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    HitCircle* circle = nullptr;
};
