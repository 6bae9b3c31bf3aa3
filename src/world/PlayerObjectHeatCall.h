#pragma once
// PlayerObject::setHeatReserve. Runs on every machine; a client never sends it.

#include "world/PlayerObjectCall.h"

class PlayerObjectHeatCall : public PlayerObjectCall {
public:
    KIV_DECLARE_CLASS()
    PlayerObjectHeatCall() : PlayerObjectCall(true, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float value = 0.0f;
};
