#pragma once
// PlayerObject::setOverheated. Runs on every machine; a client never sends it.

#include "world/PlayerObjectCall.h"

class PlayerObjectOverheatCall : public PlayerObjectCall {
public:
    KIV_DECLARE_CLASS()
    PlayerObjectOverheatCall() : PlayerObjectCall(true, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool value = false;
};
