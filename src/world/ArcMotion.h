#pragma once
// Moves the node on a circle about a centre through a turn (radians),
// counter-clockwise or clockwise, facing along the circle.

#include "world/ValueTween.h"

class ArcMotion : public ValueTween {
public:
    KIV_DECLARE_CLASS()

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;

    // Remote call on every machine.
    void arcAround(float newSpeed, bool bNewSpeedIsRate, const Vec3& newCentre, float newTurn, bool bNewClockwise);
    void local_arcAround(float newSpeed, bool bNewSpeedIsRate, const Vec3& newCentre, float newTurn,
                         bool bNewClockwise);

    Vec3 centre;
    float turn = 0.0f;
    bool bClockwise = false;
    float startAngle = 0.0f;
    float endAngle = 0.0f;
    float radius = 0.0f;
};
