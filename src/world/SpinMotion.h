#pragma once
// Turns the node in place at a steady rate; it never finishes, so it runs
// until the queue is cleared.

#include "world/MotionController.h"

class SpinMotion : public MotionController {
public:
    KIV_DECLARE_CLASS()

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;

    // Remote call on every machine.
    void setSpin(float newAngle, float newSpinRate);
    void local_setSpin(float newAngle, float newSpinRate);

    float spinRate = 0.0f;
};
