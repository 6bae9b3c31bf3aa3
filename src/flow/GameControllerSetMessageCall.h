#pragma once
// GameController::setMessage, clients only: the messenger line, the text
// index, the text (at most 256 characters) and the seconds (16-bit float).
// A messenger number that is no line is dropped with a log line.

#include "net/RPC.h"

#include <cstdint>
#include <string>

class GameControllerSetMessageCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    GameControllerSetMessageCall() : RPC(false, true, false) {}

    // The target must be a GameController.
    void serializeArgs(Packet& packet) override;
    void execute() override;

    int32_t messenger = 0;
    int32_t textIndex = 0;
    std::u16string text;
    float seconds = 0.0f;
};
