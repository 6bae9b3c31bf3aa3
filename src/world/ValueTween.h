#pragma once
// The timed motion command: progress runs at a rate per second and the attach
// factor blends from its start to its end value. speed is either that rate
// itself or a speed in pixels per second that the moving kinds turn into a
// rate from their distance when they start. A speed-based command over no
// distance finishes in its first tick.

#include "world/MotionController.h"

class ValueTween : public MotionController {
public:
    KIV_DECLARE_CLASS()

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;

    // Remote call on every machine.
    void setSpeed(float newSpeed, bool bNewSpeedIsRate);
    void local_setSpeed(float newSpeed, bool bNewSpeedIsRate);

    bool bSpeedIsRate = false;
    float speed = 0.0f;
    float rate = 0.0f;

protected:
    // The rate for this distance at speed, or speed itself when it is one.
    void startRate(float distance);
    // Captures the factor, advances progress and blends the factor.
    void timedStep(double time, double dt);

private:
    // Set at the start of a speed-based command over no distance.
    bool bFinishAtOnce = false;
};
