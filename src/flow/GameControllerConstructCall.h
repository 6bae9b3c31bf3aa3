#pragma once
// GameController::construct on every machine: builds the controller's children.

#include "net/RPC.h"

#include <cstdint>

class GameControllerConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    GameControllerConstructCall() : RPC(true, true, false) {}

    // The target must be a GameController.
    void serializeArgs(Packet& packet) override;
    void execute() override;
};
