#pragma once
// PlayerInfo::sendInput: pointer and steering (z does not travel), the buttons, the new key and the typed character.
// Runs on the server and comes from the player's own machine, which is checked.

#include "media/Vec3.h"
#include "world/PlayerInfoCall.h"

#include <cstdint>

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
    int32_t pressedKey = 0;
    int32_t typedChar = 0;
    uint32_t senderHostUID = 0;
};
