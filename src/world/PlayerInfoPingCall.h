#pragma once
// PlayerInfo::setPing. Runs on every machine; a client never sends it.

#include "world/PlayerInfoCall.h"

class PlayerInfoPingCall : public PlayerInfoCall {
public:
    KIV_DECLARE_CLASS()
    PlayerInfoPingCall() : PlayerInfoCall(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float seconds = 0.0f;
};
