/*
 * Declares five RPC subclasses, one for each GameObject remote call. Each is built with RPC(true,
 * true, false) and holds its arguments as public fields. The caller fills those fields before
 * callRemote.
 */
#pragma once
// The remote calls of GameObject: each runs on every machine and travels
// from the server only.

#include "net/RPC.h"

#include <cstdint>

// Forward declarations suffice, since the calls hold only pointers.
class GameObject;
class HitCircle;
class PlayerInfo;

class GameObjectSetOwnerCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    GameObjectSetOwnerCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    // Passed to local_setOwner as it stands, null included.
    PlayerInfo* owner = nullptr;
};

class GameObjectSetUntouchableCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    GameObjectSetUntouchableCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool value = false;
};

class GameObjectSetPositionCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    GameObjectSetPositionCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float x = 0.0f;
    float y = 0.0f;
};

// No fields: the call only names its target.
class GameObjectStateChangedCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    GameObjectStateChangedCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
};

class GameObjectCollisionCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    GameObjectCollisionCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    // The only call here that filters received records.
    bool acceptsReceived(NetRole& role) const override;
    // Both circles must be set before sending, or receivers refuse the record.
    HitCircle* own = nullptr;
    HitCircle* other = nullptr;
};
