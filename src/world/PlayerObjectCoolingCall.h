#pragma once
// PlayerObject::setCoolingRate. Runs on every machine; a client never sends it.

#include "world/PlayerObjectCall.h"

class PlayerObjectCoolingCall : public PlayerObjectCall {
public:
    KIV_DECLARE_CLASS()
    PlayerObjectCoolingCall() : PlayerObjectCall(true, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float value = 0.0f;
};
