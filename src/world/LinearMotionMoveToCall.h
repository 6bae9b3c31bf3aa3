#pragma once
// LinearMotion::moveTo; z does not travel. Runs on every machine; a client never sends it.

#include "media/Vec3.h"
#include "net/RPC.h"

class LinearMotionMoveToCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    LinearMotionMoveToCall() : RPC(true, true, false) {}

    // The target must be a LinearMotion.
    void serializeArgs(Packet& packet) override;
    void execute() override;

    float speed = 0.0f;
    bool bSpeedIsRate = false;
    Vec3 destination;
};
