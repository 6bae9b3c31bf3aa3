/*
 * Declares the remote calls of player effects, ship specials and the frying pan. Each class's
 * fields are the arguments its serializeArgs carries after the target, and its execute applies
 * them to that target.
 */
#pragma once
// The remote calls of the player effects, the frying pan and the ship
// specials; each runs on every machine and travels from the server only.

#include "net/RPC.h"

// Only pointers to these are held, so forward declarations are enough.
class HitCircle;
class PlayerInfo;

class PlayerEffectSetOwnerCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    PlayerEffectSetOwnerCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    PlayerInfo* owner = nullptr;
};

class PlayerSpecialSetOwnerCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    PlayerSpecialSetOwnerCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    PlayerInfo* owner = nullptr;
};

class PlayerSpecialLaunchCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    PlayerSpecialLaunchCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    // A launch point: only x and y travel, and execute passes 0 as the third coordinate.
    float x = 0.0f;
    float y = 0.0f;
};

class FryingPanConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    FryingPanConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    PlayerInfo* owner = nullptr;
    // The orbit the pan is built with, passed to local_construct in this order.
    float radius = 0.0f;
    float speed = 0.0f;
    float offset = 0.0f;
};

class FryingPanSetAngleCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    FryingPanSetAngleCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float angle = 0.0f;
};

class FryingPanCollisionCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    FryingPanCollisionCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    // The pan's own circle and the circle it hit; both must arrive non-null for the call to be
    // accepted.
    HitCircle* own = nullptr;
    HitCircle* other = nullptr;
};
