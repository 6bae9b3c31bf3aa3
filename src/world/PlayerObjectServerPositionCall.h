#pragma once
// PlayerObject::setServerPosition; z does not travel. Runs on the clients only; a client never sends it.

#include "world/PlayerObjectCall.h"

class PlayerObjectServerPositionCall : public PlayerObjectCall {
public:
    KIV_DECLARE_CLASS()
    PlayerObjectServerPositionCall() : PlayerObjectCall(false, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float x = 0.0f;
    float y = 0.0f;
    bool bStill = false;
};
