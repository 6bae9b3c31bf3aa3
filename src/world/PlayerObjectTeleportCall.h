#pragma once
// PlayerObject::teleport. Runs on every machine; a client never sends it.

#include "world/PlayerObjectCall.h"

class PlayerObjectTeleportCall : public PlayerObjectCall {
public:
    KIV_DECLARE_CLASS()
    PlayerObjectTeleportCall() : PlayerObjectCall(true, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float x = 0.0f;
    float y = 0.0f;
};
