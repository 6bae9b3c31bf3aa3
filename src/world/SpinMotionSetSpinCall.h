#pragma once
// SpinMotion::setSpin. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class SpinMotionSetSpinCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    SpinMotionSetSpinCall() : RPC(true, true, false) {}

    // The target must be a SpinMotion.
    void serializeArgs(Packet& packet) override;
    void execute() override;

    float angle = 0.0f;
    float spinRate = 0.0f;
};
