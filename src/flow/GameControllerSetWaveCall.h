#pragma once
// GameController::setWave on every machine. A wave outside 0..120 from a peer
// is dropped with a log line.

#include "net/RPC.h"

#include <cstdint>

class GameControllerSetWaveCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    GameControllerSetWaveCall() : RPC(true, true, false) {}

    // The target must be a GameController.
    void serializeArgs(Packet& packet) override;
    void execute() override;

    int32_t wave = 0;
};
