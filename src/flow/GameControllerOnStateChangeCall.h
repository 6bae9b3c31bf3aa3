#pragma once
// GameController::rpcOnStateChange on every machine: the entry action of the
// state just entered.

#include "net/RPC.h"

#include <cstdint>

class GameControllerOnStateChangeCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    GameControllerOnStateChangeCall() : RPC(true, true, false) {}

    // The target must be a GameController.
    void serializeArgs(Packet& packet) override;
    void execute() override;
};
