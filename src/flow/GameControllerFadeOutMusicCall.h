#pragma once
// GameController::fadeOutMusic on every machine; the seconds travel as a
// 16-bit float.

#include "net/RPC.h"

#include <cstdint>

class GameControllerFadeOutMusicCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    GameControllerFadeOutMusicCall() : RPC(true, true, false) {}

    // The target must be a GameController.
    void serializeArgs(Packet& packet) override;
    void execute() override;

    float seconds = 0.0f;
};
