/*
 * Declares the remote calls that act on one PlayerInfo, each an RPC subclass whose public fields
 * are its arguments. serializeArgs writes those fields on the sending side and reads them back on
 * the receiving one. acceptsReceived lets a receiver refuse a decoded call, and execute applies
 * the values to the target player. PlayerInfoCounterCall gives the counter records two int fields
 * and serializes the second only when hasSecond returns true, which the extra-life and bonus calls
 * override.
 */
#pragma once
// The remote calls of PlayerInfo. Records that run on every machine travel
// from the server only; the input and the chat line run on the server and
// come from the player's own machine, which is checked.

#include "media/Vec3.h"
#include "net/RPC.h"

#include <cstdint>
#include <string>

class PlayerInfo;

// Base of the player's records: the target is a PlayerInfo.
class PlayerInfoCall : public RPC {
public:
    // Passes the three flags unchanged to RPC; the record classes here use only two patterns,
    // (true, true, false) and (true, false, true).
    PlayerInfoCall(bool bOnServer, bool bOnClient, bool bFromClient) : RPC(bOnServer, bOnClient, bFromClient) {}
    // Every override shown calls this base version before its own fields, so the field order has
    // to match on both ends.
    void serializeArgs(Packet& packet) override;
    PlayerInfo* player() const;
};

class PlayerInfoConstructCall : public PlayerInfoCall {
public:
    KIV_DECLARE_CLASS()
    PlayerInfoConstructCall() : PlayerInfoCall(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    uint32_t hostID = 0;
    int32_t playerID = 0;
    std::u16string name;
};

class PlayerInfoSendInputCall : public PlayerInfoCall {
public:
    KIV_DECLARE_CLASS()
    PlayerInfoSendInputCall() : PlayerInfoCall(true, false, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    Vec3 pointer;
    Vec3 control;
    bool bFire = false;
    bool bMissile = false;
    // A receiver refuses the call unless 0 <= pressedKey < PlayerInfo::kKeyCount and 0 <=
    // typedChar <= 0xFFFF.
    int32_t pressedKey = 0;
    int32_t typedChar = 0;
    // Filled from the packet on read and never sent; acceptsReceived compares it with the player's
    // hostID.
    uint32_t senderHostUID = 0;
};

class PlayerInfoChatCall : public PlayerInfoCall {
public:
    KIV_DECLARE_CLASS()
    PlayerInfoChatCall() : PlayerInfoCall(true, false, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    std::u16string text;
    uint32_t senderHostUID = 0;
};

class PlayerInfoRemotePointerCall : public PlayerInfoCall {
public:
    KIV_DECLARE_CLASS()
    PlayerInfoRemotePointerCall() : PlayerInfoCall(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float x = 0.0f;
    float y = 0.0f;
};

class PlayerInfoPingCall : public PlayerInfoCall {
public:
    KIV_DECLARE_CLASS()
    PlayerInfoPingCall() : PlayerInfoCall(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float seconds = 0.0f;
};

// The counter records: one or two ints on every machine.
class PlayerInfoCounterCall : public PlayerInfoCall {
public:
    PlayerInfoCounterCall() : PlayerInfoCall(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    int32_t first = 0;
    int32_t second = 0;

protected:
    // When false, second is neither written nor read, so a received call keeps second at 0.
    virtual bool hasSecond() const { return false; }
};

class PlayerInfoSetLivesCall : public PlayerInfoCounterCall {
public:
    KIV_DECLARE_CLASS()
    void execute() override;
};

class PlayerInfoExtraLifeScheduleCall : public PlayerInfoCounterCall {
public:
    KIV_DECLARE_CLASS()
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

protected:
    bool hasSecond() const override { return true; }
};

class PlayerInfoAddScoreCall : public PlayerInfoCounterCall {
public:
    KIV_DECLARE_CLASS()
    void execute() override;
};

class PlayerInfoSetScoreCall : public PlayerInfoCounterCall {
public:
    KIV_DECLARE_CLASS()
    void execute() override;
};

class PlayerInfoGiveBonusCall : public PlayerInfoCounterCall {
public:
    KIV_DECLARE_CLASS()
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

protected:
    bool hasSecond() const override { return true; }
};

class PlayerInfoSetFoodCountCall : public PlayerInfoCounterCall {
public:
    KIV_DECLARE_CLASS()
    void execute() override;
};

class PlayerInfoSetMissilesCall : public PlayerInfoCounterCall {
public:
    KIV_DECLARE_CLASS()
    void execute() override;
};
