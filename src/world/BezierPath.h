#pragma once
// A chain of cubic segments built from points with handles (the tangent at
// the point). Users move along it by distance from its start: evaluate gives
// the position and the heading there. It travels inside the object that embeds
// it, so server and clients evaluate the same curves.

#include "core/KivBase.h"
#include "media/Vec3.h"

class BezierSegment;

class BezierPath : public KivBase {
public:
    // The segments in order; the path owns them.
    class SegmentList : public KivBase {
    public:
        bool isEmpty() const { return getFirstChild() == nullptr; }
    };

    // The first call only remembers the point; every later one adds a
    // segment that joins the previous one smoothly.
    void addPoint(const Vec3& point, const Vec3& handle);
    // The segment at a distance along the path and the curve parameter there;
    // null for an empty path.
    BezierSegment* findSegment(float distance, float* outT = nullptr) const;
    // The position (and heading) at a distance. The path must have a segment.
    Vec3& evaluate(float distance, Vec3& outPosition, float* outHeading = nullptr) const;

    // Looping flag, total length, then the points and handles; a reading
    // packet rebuilds the segments.
    void netReplicate(Packet& packet) override;
    // Debug drawing of the segments and a marker travelling the path.
    void render() override;

    int32_t segmentCount() const;

    float totalLength = 0.0f;
    SegmentList segments;
    bool bLooping = false;
    bool bHasStartPoint = false;
    Vec3 pendingPoint;
    Vec3 pendingHandle;

private:
    void appendSegment(BezierSegment* segment);
    void readSegments(Packet& packet);
    void writeSegments(Packet& packet);
};
