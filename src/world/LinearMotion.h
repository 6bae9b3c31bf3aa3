#pragma once
// Moves the node in a straight line from where it stands to a target, keeping
// its angle.

#include "world/ValueTween.h"

class LinearMotion : public ValueTween {
public:
    KIV_DECLARE_CLASS()

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;

    // Remote call on every machine.
    void moveTo(float newSpeed, bool bNewSpeedIsRate, const Vec3& newTarget);
    void local_moveTo(float newSpeed, bool bNewSpeedIsRate, const Vec3& newTarget);

    Vec3 startPoint;
    Vec3 target;
};
