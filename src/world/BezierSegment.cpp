/*
 * Computes one cubic segment's point at t through calcBezierPoint and, in the constructor, samples
 * the curve once for a polyline length and eight headings. headingAt interpolates those headings
 * instead of differentiating the curve. render draws the curve, its handles and a moving heading
 * marker for debugging.
 */
#include "world/BezierSegment.h"

#include "core/KivCore.h"
#include "media/Camera.h"
#include "media/VertexBuffer.h"
#include "world/AngleWrap.h"
#include "world/DebugLines.h"

#include <algorithm>
#include <cmath>

namespace {

// Headings are taken at t = 0, 1/7, ..., 6/7, plus one for the end. The same samples make the
// polyline that gives the length.
constexpr int kSamples = 8;
// The second point of a heading sample lies this much further along the curve.
constexpr float kHeadingStep = 0.0078125f;

float distanceBetween(const Vec3& a, const Vec3& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

BezierSegment::BezierSegment(const Vec3& start, const Vec3& startTangent, const Vec3& end, const Vec3& endTangent)
    : startPoint(start), startHandle(startTangent), endPoint(end), endHandle(endTangent)
{
    sample();
}

Vec3 BezierSegment::pointAt(float t) const
{
    Vec3 point;
    return calcBezierPoint(point, startPoint, startHandle, endPoint, endHandle, t);
}

// The length is the polyline through t = 0, 1/7, ..., 6/7 and the end point.
// The last heading is the end handle's direction; without one, the last chord's.
void BezierSegment::sample()
{
    // headingSampleCount mirrors kSamples; headingAt reads the constant, not this field.
    headingSampleCount = kSamples;
    headings.assign(kSamples, 0.0f);
    length = 0.0f;
    Vec3 previous = startPoint;
    for (int i = 0; i < kSamples - 1; ++i) {
        const float t = float(i) / float(kSamples - 1);
        const Vec3 p = pointAt(t);
        // The heading is the direction, in the x-y plane, of the short chord from t to t + 1/128.
        const Vec3 q = pointAt(t + kHeadingStep);
        headings[i] = std::atan2(q.y - p.y, q.x - p.x);
        length += distanceBetween(previous, p);
        previous = p;
    }
    // A zero end handle gives no direction, so the chord from the 6/7 sample to the end point is
    // used instead.
    const bool bHasEndHandle = endHandle.x != 0.0f || endHandle.y != 0.0f || endHandle.z != 0.0f;
    headings[kSamples - 1] = bHasEndHandle ? std::atan2(endHandle.y, endHandle.x)
                                           : std::atan2(endPoint.y - previous.y, endPoint.x - previous.x);
    length += distanceBetween(previous, endPoint);
}

float BezierSegment::headingAt(float t) const
{
    t = std::clamp(t, 0.0f, 1.0f);
    // t 0.5 gives x 3.5, so samples 3 and 4 are blended halfway; t 1 gives i 7, which returns the
    // end heading.
    const float x = float(kSamples - 1) * t;
    const int i = int(x);
    if (i >= kSamples - 1)
        return headings[kSamples - 1];
    float a = wrapAngle(headings[i]);
    const float b = wrapAngle(headings[i + 1]);
    const float f = std::fmod(x, 1.0f);
    // Blending goes the shorter way round: with a = 3.0 and b = -3.0, a - b exceeds pi, so a
    // becomes about -3.28 and the blend passes through pi instead of zero.
    if (b - a > std::numbers::pi_v<float>)
        a += kTwoPi;
    else if (a - b > std::numbers::pi_v<float>)
        a -= kTwoPi;
    return a + (b - a) * f;
}

void BezierSegment::render()
{
    std::vector<DebugPoint> curve;
    for (int i = 0; i < 32; ++i)
        curve.push_back({pointAt(float(i) / 31.0f), 0xFFFF0000});
    drawDebugPoints(curve, VertexBuffer::POINTS);
    const Vec3 startTip{startPoint.x + startHandle.x, startPoint.y + startHandle.y, startPoint.z + startHandle.z};
    const Vec3 endTip{endPoint.x + endHandle.x, endPoint.y + endHandle.y, endPoint.z + endHandle.z};
    drawDebugLine(startPoint, 0xFF004000, startTip, 0xFF00FF00);
    drawDebugLine(endPoint, 0xFF004000, endTip, 0xFF00FF00);
    const double now = kivCore ? kivCore->timer.currentTime : 0.0;
    // The marker crosses the segment once every eight seconds of timer time.
    const auto t = float(std::fmod(now * 0.125, 1.0));
    const Vec3 p = pointAt(t);
    const float heading = headingAt(t);
    drawDebugLine(p, 0xFF004000, {p.x + 64.0f * std::cos(heading), p.y + 64.0f * std::sin(heading), p.z}, 0xFF00FF00);
}
