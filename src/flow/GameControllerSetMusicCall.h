#pragma once
// GameController::setMusic on every machine. A music value outside 0..7 from a
// peer is dropped with a log line.

#include "net/RPC.h"

#include <cstdint>

class GameControllerSetMusicCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    GameControllerSetMusicCall() : RPC(true, true, false) {}

    // The target must be a GameController.
    void serializeArgs(Packet& packet) override;
    void execute() override;

    int32_t music = 0;
};
