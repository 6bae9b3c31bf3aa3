#pragma once
// MotionController::setProgress. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class MotionSetProgressCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    MotionSetProgressCall() : RPC(true, true, false) {}

    // The target must be a MotionController.
    void serializeArgs(Packet& packet) override;
    void execute() override;

    float progress = 0.0f;
};
