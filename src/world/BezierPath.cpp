/*
 * Builds and samples a chain of BezierSegment children. addPoint holds the first point until a
 * second arrives; after that, each point appends a segment that starts where the last one ended,
 * and totalLength keeps the sum of the lengths. findSegment maps a distance to a segment and a
 * local t, wrapping on a looping path and clamping otherwise, and evaluate and render sample
 * through it. netReplicate sends the looping flag, the length, and the x and y of each point and
 * handle, and a reader rebuilds the segments from them.
 */
#include "world/BezierPath.h"

#include "core/ErrorManager.h"
#include "core/KivCore.h"
#include "core/Packet.h"
#include "world/BezierSegment.h"
#include "world/DebugLines.h"

#include <algorithm>
#include <cmath>

namespace {

// A segment on the wire is at least its end point and end handle: four
// 16-bit values.
constexpr int32_t kMinSegmentBytes = 8;

}  // namespace

void BezierPath::addPoint(const Vec3& point, const Vec3& handle)
{
    // The first point of an empty path only waits in pendingPoint, because a segment needs two
    // points.
    if (segments.isEmpty() && !bHasStartPoint) {
        pendingPoint = point;
        pendingHandle = handle;
        bHasStartPoint = true;
        return;
    }
    // The second point joins the waiting one to form the first segment.
    if (bHasStartPoint) {
        appendSegment(new BezierSegment(pendingPoint, pendingHandle, point, handle));
        bHasStartPoint = false;
        return;
    }
    // Later points continue from the last segment's end point and end handle, so the curve stays
    // joined.
    const auto* last = static_cast<const BezierSegment*>(segments.getLastChild());
    appendSegment(new BezierSegment(last->endPoint, last->endHandle, point, handle));
}

void BezierPath::appendSegment(BezierSegment* segment)
{
    segments.addChild(segment);
    // totalLength grows only here; readSegments adds children directly and keeps the replicated
    // length.
    totalLength += segment->length;
}

int32_t BezierPath::segmentCount() const
{
    int32_t count = 0;
    for (const KivBase* s = segments.getFirstChild(); s; s = static_cast<const KivBase*>(s->pNext))
        ++count;
    return count;
}

BezierSegment* BezierPath::findSegment(float distance, float* outT) const
{
    auto* first = static_cast<BezierSegment*>(segments.getFirstChild());
    if (!first)
        return nullptr;
    if (bLooping) {
        // A loop of no length has nowhere to go but its first point.
        if (!(totalLength > 0.0f)) {
            if (outT)
                *outT = 0.0f;
            return first;
        }
        // Looping wraps the distance into [0, totalLength): with a length of 100, a distance of
        // 250 becomes 50 and -30 becomes 70.
        double wrapped = std::fmod(double(distance), double(totalLength));
        if (wrapped < 0.0)
            wrapped += double(totalLength);
        distance = float(wrapped);
    } else {
        distance = std::clamp(distance, 0.0f, totalLength);
    }
    float sum = 0.0f;
    BezierSegment* segment = first;
    for (; segment; segment = static_cast<BezierSegment*>(segment->pNext)) {
        sum += segment->length;
        // The first segment whose running end passes the distance holds it. With lengths 40 and 60
        // and a distance of 70, sum reaches 100 on the second segment, and t = 1 - (100 - 70) / 60
        // = 0.5, a linear share of the segment's length.
        if (sum > distance) {
            if (outT)
                *outT = 1.0f - (sum - distance) / segment->length;
            return segment;
        }
    }
    // Reached when no running sum passes the distance, as at exactly the full length of an open
    // path: the end of the last segment.
    if (outT)
        *outT = 1.0f;
    return static_cast<BezierSegment*>(segments.getLastChild());
}

Vec3& BezierPath::evaluate(float distance, Vec3& outPosition, float* outHeading) const
{
    // findSegment returns null for an empty path, so callers check for segments first.
    KIV_ASSERT(!segments.isEmpty());
    float t = 0.0f;
    const BezierSegment* segment = findSegment(distance, &t);
    if (outHeading)
        *outHeading = segment->headingAt(t);
    outPosition = segment->pointAt(t);
    return outPosition;
}

void BezierPath::netReplicate(Packet& packet)
{
    packet.doBool(bLooping);
    // The length is sent as a 16-bit float, not recomputed from the rebuilt segments.
    packet.doFloat16(totalLength);
    if (packet.bWriting)
        writeSegments(packet);
    else
        readSegments(packet);
}

void BezierPath::writeSegments(Packet& packet)
{
    // Only the first segment writes its start point and handle; each later one writes only its
    // end, because its start is the previous end. z is not sent.
    int32_t count = segmentCount();
    packet.doInt(count);
    bool bFirst = true;
    for (auto* s = static_cast<BezierSegment*>(segments.getFirstChild()); s;
         s = static_cast<BezierSegment*>(s->pNext)) {
        if (bFirst) {
            packet.doFloat16(s->startPoint.x);
            packet.doFloat16(s->startPoint.y);
            packet.doFloat16(s->startHandle.x);
            packet.doFloat16(s->startHandle.y);
            bFirst = false;
        }
        packet.doFloat16(s->endPoint.x);
        packet.doFloat16(s->endPoint.y);
        packet.doFloat16(s->endHandle.x);
        packet.doFloat16(s->endHandle.y);
    }
}

// The count is checked against the bytes the packet holds before anything is
// made, and reading stops at the first field that is not there.
void BezierPath::readSegments(Packet& packet)
{
    int32_t count = 0;
    packet.doInt(count);
    // Each segment needs at least kMinSegmentBytes, so a negative count, or one larger than the
    // packet's used length allows, is refused before the old segments are destroyed.
    if (packet.hasError() || count < 0 || count > packet.usedLength() / kMinSegmentBytes) {
        packet.setError();
        return;
    }
    // The old chain goes and any waiting start point is dropped, so a later addPoint continues
    // from the received chain.
    segments.destroyChildren();
    bHasStartPoint = false;
    Vec3 start;
    Vec3 startTangent;
    for (int32_t i = 0; i < count; ++i) {
        if (i == 0) {
            packet.doFloat16(start.x);
            packet.doFloat16(start.y);
            packet.doFloat16(startTangent.x);
            packet.doFloat16(startTangent.y);
        }
        Vec3 end;
        Vec3 endTangent;
        packet.doFloat16(end.x);
        packet.doFloat16(end.y);
        packet.doFloat16(endTangent.x);
        packet.doFloat16(endTangent.y);
        // A short packet stops the rebuild here, leaving the segments read so far.
        if (packet.hasError())
            return;
        segments.addChild(new BezierSegment(start, startTangent, end, endTangent));
        // The next segment starts from this end point and end handle, the same joining that
        // addPoint uses.
        start = end;
        startTangent = endTangent;
    }
}

void BezierPath::render()
{
    for (KivBase* s = segments.getFirstChild(); s; s = static_cast<KivBase*>(s->pNext))
        s->render();
    float t = 0.0f;
    const double now = kivCore ? kivCore->timer.currentTime : 0.0;
    // The marker runs at 64 distance units per second of timer time; it wraps on a looping path
    // and stops at the end otherwise.
    const BezierSegment* segment = findSegment(float(now * 64.0), &t);
    if (!segment)
        return;
    const Vec3 p = segment->pointAt(t);
    const float heading = segment->headingAt(t);
    drawDebugLine(p, 0xFF004040, {p.x + 64.0f * std::cos(heading), p.y + 64.0f * std::sin(heading), p.z}, 0xFF00FFFF);
}
