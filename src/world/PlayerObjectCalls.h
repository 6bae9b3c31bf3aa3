/*
 * Declares the ship's remote calls: a base that ties a call to its target ship, and one record per
 * ship method holding that method's arguments. The two flags passed to the base say whether a call
 * runs on the server and on the clients. The position and say calls run on the clients only.
 */
#pragma once
// The remote calls of the player's ship; the server starts every one.

#include "net/RPC.h"

#include <cstdint>
#include <string>

class PlayerInfo;
class PlayerObject;

// Every ship call derives from this, and ship() returns the target already cast.
class PlayerObjectCall : public RPC {
public:
    PlayerObjectCall(bool bOnServer, bool bOnClient) : RPC(bOnServer, bOnClient, false) {}
    void serializeArgs(Packet& packet) override;
    PlayerObject* ship() const;
};

class PlayerObjectConstructCall : public PlayerObjectCall {
public:
    KIV_DECLARE_CLASS()
    PlayerObjectConstructCall() : PlayerObjectCall(true, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    // The player that owns the ship; a received record with a null owner is refused.
    PlayerInfo* owner = nullptr;
};

class PlayerObjectServerPositionCall : public PlayerObjectCall {
public:
    KIV_DECLARE_CLASS()
    PlayerObjectServerPositionCall() : PlayerObjectCall(false, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    // The position travels as 16-bit floats, and z is not sent.
    float x = 0.0f;
    float y = 0.0f;
    // Passed through to local_setServerPosition unchanged.
    bool bStill = false;
};

class PlayerObjectTeleportCall : public PlayerObjectCall {
public:
    KIV_DECLARE_CLASS()
    PlayerObjectTeleportCall() : PlayerObjectCall(true, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float x = 0.0f;
    float y = 0.0f;
};

class PlayerObjectHeatCall : public PlayerObjectCall {
public:
    KIV_DECLARE_CLASS()
    PlayerObjectHeatCall() : PlayerObjectCall(true, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    // The heat reserve, sent as a 16-bit float.
    float value = 0.0f;
};

class PlayerObjectCoolingCall : public PlayerObjectCall {
public:
    KIV_DECLARE_CLASS()
    PlayerObjectCoolingCall() : PlayerObjectCall(true, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float value = 0.0f;
};

class PlayerObjectOverheatCall : public PlayerObjectCall {
public:
    KIV_DECLARE_CLASS()
    PlayerObjectOverheatCall() : PlayerObjectCall(true, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool value = false;
};

class PlayerObjectWeaponCall : public PlayerObjectCall {
public:
    KIV_DECLARE_CLASS()
    // Levels beyond this are no level a game reaches.
    static constexpr int32_t kMaxLevel = 100000;
    PlayerObjectWeaponCall() : PlayerObjectCall(true, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    // Accepted from 0 to PlayerObject::kMaxWeaponType; the level is accepted from 0 to kMaxLevel.
    int32_t type = 0;
    int32_t level = 0;
};

class PlayerObjectRecoilCall : public PlayerObjectCall {
public:
    KIV_DECLARE_CLASS()
    PlayerObjectRecoilCall() : PlayerObjectCall(true, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    // The recoil strength and how it decays, both sent as 16-bit floats.
    float strength = 0.0f;
    float decay = 0.0f;
};

class PlayerObjectSayCall : public PlayerObjectCall {
public:
    KIV_DECLARE_CLASS()
    static constexpr int32_t kMaxLength = 256;
    PlayerObjectSayCall() : PlayerObjectCall(false, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    int32_t textNumber = 0;
    // Serialized with kMaxLength as its length limit.
    std::u16string text;
    // Kept as a double here but sent as a 16-bit float, so receivers see it rounded.
    double seconds = 0.0;
};
