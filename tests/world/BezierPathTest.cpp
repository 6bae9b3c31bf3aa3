#include "world/BezierPath.h"

#include "core/Packet.h"
#include "support/Angles.h"
#include "world/BezierSegment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A straight segment from (0, 0) to (90, 0) whose control points lie at
// 0, 30, 60 and 90: the curve runs at an even pace, so t = x / 90.
void addStraight(BezierPath& path)
{
    path.addPoint({0, 0, 0}, {30, 0, 0});
    path.addPoint({90, 0, 0}, {30, 0, 0});
}

// An arch: control points (0, 0), (0, 100), (100, 100), (100, 0).
void addArch(BezierPath& path)
{
    path.addPoint({0, 0, 0}, {0, 100, 0});
    path.addPoint({100, 0, 0}, {0, -100, 0});
}

}  // namespace

TEST(BezierPathTest, OnePointIsEmptyTwoMakeASegmentAndLaterPointsJoinTheLastOne)
{
    BezierPath path;
    path.addPoint({5, 6, 0}, {1, 0, 0});
    EXPECT_EQ(path.segmentCount(), 0);
    EXPECT_EQ(path.findSegment(0.0f), nullptr);
    path.addPoint({50, 6, 0}, {0, 10, 0});
    path.addPoint({90, 40, 0}, {3, 4, 0});
    ASSERT_EQ(path.segmentCount(), 2);
    auto* first = static_cast<BezierSegment*>(path.segments.getFirstChild());
    auto* second = static_cast<BezierSegment*>(first->pNext);
    EXPECT_EQ(first->startPoint.x, 5.0f);
    EXPECT_EQ(first->startHandle.x, 1.0f);
    EXPECT_EQ(second->startPoint.x, 50.0f) << "the second segment starts where the first ends";
    EXPECT_EQ(second->startHandle.y, 10.0f) << "and with its handle";
    EXPECT_FLOAT_EQ(path.totalLength, first->length + second->length);
}

TEST(BezierPathTest, PointsLengthsAndHeadingsOfHandComputedCurves)
{
    BezierPath straight;
    addStraight(straight);
    EXPECT_NEAR(straight.totalLength, 90.0f, 1e-4f);
    Vec3 p;
    float heading = 1.0f;
    straight.evaluate(45.0f, p, &heading);
    EXPECT_NEAR(p.x, 45.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-6f);
    EXPECT_NEAR(heading, 0.0f, 1e-6f);

    BezierPath arch;
    addArch(arch);
    // Polyline through B(i / 7), i = 0..6, and the end point; B(t) =
    // (100 (3t^2 - 2t^3), 300 t (1 - t)), summed by hand: 198.3950.
    EXPECT_NEAR(arch.totalLength, 198.3950f, 2e-3f);
    auto* segment = static_cast<BezierSegment*>(arch.segments.getFirstChild());
    Vec3 middle = segment->pointAt(0.5f);
    EXPECT_NEAR(middle.x, 50.0f, 1e-4f);
    EXPECT_NEAR(middle.y, 75.0f, 1e-4f);
    // Leaving straight up (the first sample chord leans a little right), the
    // last heading along the end handle: straight down.
    EXPECT_NEAR(segment->headings[0], kPi / 2, 0.01f);
    EXPECT_FLOAT_EQ(segment->headings[7], -kPi / 2);
    // The fourth sample (t = 3/7) chord: B(3/7 + 1/128) - B(3/7).
    EXPECT_NEAR(segment->headings[3], 0.26847f, 1e-3f);

    // Distances map onto the parameter in proportion within a segment.
    float t = 0.0f;
    EXPECT_EQ(arch.findSegment(arch.totalLength * 0.25f, &t), segment);
    EXPECT_NEAR(t, 0.25f, 1e-5f);
}

TEST(BezierPathTest, DistancesClampOrWrap)
{
    BezierPath path;
    addStraight(path);
    path.addPoint({90, 90, 0}, {0, 30, 0});  // a second segment, upwards
    const float length = path.totalLength;
    Vec3 p;

    // Open path: before the start is the start, beyond the end the end.
    path.evaluate(-20.0f, p);
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    float t = 0.0f;
    BezierSegment* last = path.findSegment(length + 50.0f, &t);
    EXPECT_EQ(last, path.segments.getLastChild());
    EXPECT_EQ(t, 1.0f);
    path.evaluate(length + 50.0f, p);
    EXPECT_NEAR(p.x, 90.0f, 1e-4f);
    EXPECT_NEAR(p.y, 90.0f, 1e-4f);

    // Looping path: length + d is d, and -d is length - d.
    path.bLooping = true;
    Vec3 q;
    path.evaluate(length + 30.0f, p);
    path.evaluate(30.0f, q);
    EXPECT_NEAR(p.x, 30.0f, 1e-3f);
    EXPECT_NEAR(p.x, q.x, 1e-3f);
    path.evaluate(-30.0f, p);
    path.evaluate(length - 30.0f, q);
    EXPECT_NEAR(p.x, q.x, 1e-3f);
    EXPECT_NEAR(p.y, q.y, 1e-3f);
    EXPECT_GT(p.y, 0.0f) << "a negative distance lands on the second segment";
}

TEST(BezierPathTest, ALoopOfNoLengthStaysAtItsFirstPoint)
{
    BezierPath path;
    path.bLooping = true;
    path.addPoint({7, 8, 0}, {0, 0, 0});
    path.addPoint({7, 8, 0}, {0, 0, 0});
    EXPECT_EQ(path.totalLength, 0.0f);
    for (float distance : {0.0f, 5.0f, -5.0f}) {
        Vec3 p;
        float heading = 0.0f;
        path.evaluate(distance, p, &heading);
        EXPECT_EQ(p.x, 7.0f);
        EXPECT_EQ(p.y, 8.0f);
        EXPECT_FALSE(std::isnan(heading));
    }
}

TEST(BezierPathTest, SegmentWithoutEndHandleTakesItsLastHeadingFromTheLastChord)
{
    BezierSegment segment({0, 0, 0}, {0, 50, 0}, {100, 0, 0}, {0, 0, 0});
    const Vec3 last = segment.pointAt(6.0f / 7.0f);
    EXPECT_FLOAT_EQ(segment.headings[7], std::atan2(0.0f - last.y, 100.0f - last.x));
}

TEST(BezierPathTest, HeadingsBlendTheShorterWayAcrossAFullTurn)
{
    BezierSegment segment({0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0});
    segment.headings[0] = 6.2f;
    segment.headings[1] = 0.1f;
    // Halfway between the first two samples: 6.2 becomes 6.2 - 2 pi.
    EXPECT_NEAR(segment.headingAt(0.5f / 7.0f), 0.5f * (6.2f - 2 * kPi + 0.1f), 1e-5f);
    EXPECT_NEAR(segment.headingAt(0.5f / 7.0f), 0.0084f, 1e-3f);
    EXPECT_EQ(segment.headingAt(2.0f), segment.headings[7]);
}

TEST(BezierPathTest, TravelsInTheObjectThatEmbedsIt)
{
    BezierPath sent;
    addArch(sent);
    sent.addPoint({200, -50, 0}, {10, 20, 0});
    sent.bLooping = true;
    Packet packet;
    sent.netReplicate(packet);
    packet.rewindToRead();

    BezierPath received;
    received.netReplicate(packet);
    ASSERT_FALSE(packet.hasError());
    EXPECT_TRUE(received.bLooping);
    EXPECT_EQ(received.segmentCount(), 2);
    EXPECT_NEAR(received.totalLength, sent.totalLength, sent.totalLength / 1000);
    Vec3 a;
    Vec3 b;
    sent.evaluate(150.0f, a);
    received.evaluate(150.0f, b);
    EXPECT_NEAR(a.x, b.x, 0.1f);
    EXPECT_NEAR(a.y, b.y, 0.1f);
}

// A count the packet cannot hold is refused before any segment is made; a
// path cut short keeps the segments read whole.
TEST(BezierPathTest, ReadingStopsAtCountsThePacketCannotHold)
{
    struct Case {
        int32_t count;
        int32_t segmentsWritten;
        bool bError;
        int32_t segmentsRead;
    };
    for (const Case& c : {Case{2000000000, 0, true, 0}, Case{-1, 0, true, 0}, Case{2, 1, true, 1},
                          Case{1, 1, false, 1}}) {
        Packet packet;
        bool looping = false;
        float length = 10.0f;
        packet.doBool(looping);
        packet.doFloat16(length);
        int32_t count = c.count;
        packet.doInt(count);
        for (int32_t i = 0; i < c.segmentsWritten; ++i)
            for (int value = 0; value < 8; ++value) {
                float v = float(value);
                packet.doFloat16(v);
            }
        packet.rewindToRead();
        BezierPath path;
        path.netReplicate(packet);
        EXPECT_EQ(packet.hasError(), c.bError) << c.count;
        EXPECT_EQ(path.segmentCount(), c.segmentsRead) << c.count;
    }
}
