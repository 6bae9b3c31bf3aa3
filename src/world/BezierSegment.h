#pragma once
// One cubic piece of a flight path: from startPoint, leaving toward
// startPoint + startHandle, arriving at endPoint from endPoint - endHandle.
// Its length (a polyline through eight samples) and eight headings are taken
// once when it is made, so that moving along it needs no derivatives.

#include "core/KivBase.h"
#include "media/Vec3.h"

#include <cstdint>
#include <vector>

class BezierSegment : public KivBase {
public:
    BezierSegment(const Vec3& start, const Vec3& startTangent, const Vec3& end, const Vec3& endTangent);

    // The point of the curve at t (clamped to [0, 1]).
    Vec3 pointAt(float t) const;
    // The heading (radians) at t, blended the shorter way between samples.
    float headingAt(float t) const;
    // Debug drawing: the curve, its handles and a marker running along it.
    void render() override;

    float length = 0.0f;
    Vec3 startPoint;
    Vec3 startHandle;
    Vec3 endPoint;
    Vec3 endHandle;
    int32_t headingSampleCount = 8;
    std::vector<float> headings;

private:
    void sample();
};
