#pragma once
// The launch of a player bullet: owner, x, y (16-bit floats, z 0) and the
// angle (16-bit float). Runs on every machine; a client never sends it. The
// default, fork and neutron families each register this layout under their
// own name; all run the same body.

#include "net/RPC.h"

class PlayerInfo;
class Projectile;

class BulletLaunchCall : public RPC {
public:
    BulletLaunchCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    // Reads or writes the target as the family's bullet.
    virtual void serializeTarget(Packet& packet) = 0;

    // Fills the record and runs the stub sequence.
    void send(Projectile* bullet, PlayerInfo* owner, float x, float y, float angle);

    PlayerInfo* owner = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
};
