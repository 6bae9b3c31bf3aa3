#pragma once
// PlayerObject::recoil: the strength and its decay. Runs on every machine; a client never sends it.

#include "world/PlayerObjectCall.h"

class PlayerObjectRecoilCall : public PlayerObjectCall {
public:
    KIV_DECLARE_CLASS()
    PlayerObjectRecoilCall() : PlayerObjectCall(true, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float strength = 0.0f;
    float decay = 0.0f;
};
