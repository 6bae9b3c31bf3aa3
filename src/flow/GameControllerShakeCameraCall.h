#pragma once
// GameController::shakeCamera, clients only: amplitude and duration as 16-bit
// floats.

#include "net/RPC.h"

#include <cstdint>

class GameControllerShakeCameraCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    GameControllerShakeCameraCall() : RPC(false, true, false) {}

    // The target must be a GameController.
    void serializeArgs(Packet& packet) override;
    void execute() override;

    float amplitude = 0.0f;
    float duration = 0.0f;
};
