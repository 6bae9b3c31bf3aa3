#pragma once
// A wave group that roams: on the server it flies its whole formation along
// an endless chain of Bezier curves to random points inside a box, each curve
// leaving along the group's heading. Clients see the curves arrive as
// motions; the box lives on the server only.

#include "enemies/EnemyGroup.h"

class FormationGroupWander : public EnemyGroup {
public:
    KIV_DECLARE_CLASS()

    // The group's tick; then, on the server, the next curve once the last
    // one is done.
    void tick(double time, double dt) override;

    // Remote call, every machine; a client never sends it.
    void construct(float newSpeed, bool bNewSpeedIsRate, float newHandleLength, float newMinX, float newMaxX,
                   float newMinY, float newMaxY);
    void local_construct(float newSpeed, bool bNewSpeedIsRate, float newHandleLength, float newMinX, float newMaxX,
                         float newMinY, float newMaxY);

    float speed = 0.0f;
    bool bSpeedIsRate = false;
    float handleLength = 0.0f;
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;

private:
    void queueNextCurve();
};
