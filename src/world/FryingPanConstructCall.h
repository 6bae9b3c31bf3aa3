#pragma once
// FryingPan::construct: the owner, the radius, the speed and the offset. Runs on every machine; a client never sends
// it.

#include "net/RPC.h"

class PlayerInfo;

class FryingPanConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    FryingPanConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    PlayerInfo* owner = nullptr;
    float radius = 0.0f;
    float speed = 0.0f;
    float offset = 0.0f;
};
