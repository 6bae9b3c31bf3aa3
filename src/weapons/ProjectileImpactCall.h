#pragma once
// Projectile::rpcImpact: the shot hits a circle at a point (x, y as 16-bit
// floats, z 0). Runs on every machine; a client never sends it. A record
// without its circle is refused. Shots that make something of their own of an
// impact register a record of this layout under their own name.

#include "net/RPC.h"

class HitCircle;

class ProjectileImpactCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    ProjectileImpactCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    HitCircle* circle = nullptr;
    float x = 0.0f;
    float y = 0.0f;
};
