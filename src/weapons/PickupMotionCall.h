#pragma once
// The server's correction of a bouncing pick-up: position x, y and velocity
// x, y (16-bit floats; both z travel as 0). Runs on every machine; a client
// never sends it. Coins and food register it under their own names.

#include "net/RPC.h"

class PickupMotionCall : public RPC {
public:
    PickupMotionCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    // Reads or writes the target as the kind's pick-up.
    virtual void serializeTarget(Packet& packet) = 0;

    float x = 0.0f;
    float y = 0.0f;
    float velocityX = 0.0f;
    float velocityY = 0.0f;
};
