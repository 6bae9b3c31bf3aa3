#pragma once
// PlayerInfo::setRemotePointer; z does not travel. Runs on every machine; a client never sends it.

#include "world/PlayerInfoCall.h"

class PlayerInfoRemotePointerCall : public PlayerInfoCall {
public:
    KIV_DECLARE_CLASS()
    PlayerInfoRemotePointerCall() : PlayerInfoCall(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float x = 0.0f;
    float y = 0.0f;
};
