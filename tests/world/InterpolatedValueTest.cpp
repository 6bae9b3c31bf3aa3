/*
 * Checks InterpolatedValue, InterpolatedAngle and InterpolatedVector against hand-worked numbers.
 * Each shape is sampled through the static interpolate, and an unknown shape must abort the
 * process. Ticking advances progress by rate times the tick's length, eases from start to target
 * and restarts from the current value when a new target is set. An angle picks the shorter turn,
 * and a value sent with its shape must refuse a shape number the reader does not know.
 */
#include "world/InterpolatedValue.h"

#include "core/Packet.h"
#include "support/Angles.h"
#include "world/InterpolatedAngle.h"
#include "world/InterpolatedVector.h"

#include <gtest/gtest.h>

#include <cmath>

// Each shape between 0 and 10 at t = 0, 0.25, 0.5, 1, worked out by hand.
TEST(InterpolatedValueTest, EasingShapes)
{
    // Shapes 6 to 8 come back to 0 at t = 1, so they peak part way instead of ending on the
    // target.
    struct Case {
        int type;
        float at0, atQuarter, atHalf, at1;
    };
    const Case cases[] = {
        {0, 0.0f, 2.5f, 5.0f, 10.0f},
        {1, 0.0f, 0.625f, 2.5f, 10.0f},
        {2, 0.0f, 4.375f, 7.5f, 10.0f},
        {3, 0.0f, 3.82683f, 7.07107f, 10.0f},
        {4, 0.0f, 0.76120f, 2.92893f, 10.0f},
        {5, 0.0f, 1.46447f, 5.0f, 10.0f},
        {6, 0.0f, 7.07107f, 10.0f, 0.0f},
        {7, 0.0f, 5.0f, 10.0f, 0.0f},
        {8, 0.0f, 7.5f, 10.0f, 0.0f},
    };
    // The middle tolerances are looser because the expected middle values are rounded to five
    // places.
    for (const Case& c : cases) {
        EXPECT_NEAR(InterpolatedValue::interpolate(c.type, 0.0f, 10.0f, 0.0f), c.at0, 1e-5f) << c.type;
        EXPECT_NEAR(InterpolatedValue::interpolate(c.type, 0.0f, 10.0f, 0.25f), c.atQuarter, 1e-4f) << c.type;
        EXPECT_NEAR(InterpolatedValue::interpolate(c.type, 0.0f, 10.0f, 0.5f), c.atHalf, 1e-4f) << c.type;
        EXPECT_NEAR(InterpolatedValue::interpolate(c.type, 0.0f, 10.0f, 1.0f), c.at1, 1e-5f) << c.type;
    }
}

TEST(InterpolatedValueTest, UnknownShapeEndsTheGame)
{
    // The parentheses are escaped because the death message is matched as a regular expression.
    EXPECT_DEATH(InterpolatedValue::interpolate(9, 0.0f, 1.0f, 0.5f), "Unknown InterpolatedValue type \\(9\\)");
}

TEST(InterpolatedValueTest, TicksTowardTheTargetAndRestartsFromWhereItIs)
{
    // The first argument is the rate and the value starts at 0, so 0.125 s at rate 4 reaches
    // progress 0.5, halfway from 0 to 8.
    InterpolatedValue value(4.0f, 0);
    value.setTarget(8.0f, 0.0f);
    EXPECT_EQ(value.rate, 4.0f) << "a rate of 0 keeps the old one";
    value.tick(0.0, 0.125);
    EXPECT_FLOAT_EQ(value.value, 4.0f);
    value.tick(0.0, 1.0);
    EXPECT_FLOAT_EQ(value.progress, 1.0f) << "clamped";
    EXPECT_FLOAT_EQ(value.value, 8.0f);

    value.setTarget(0.0f, 2.0f);
    EXPECT_EQ(value.start, 8.0f);
    EXPECT_EQ(value.progress, 0.0f);
    value.tick(0.0, 0.25);
    EXPECT_FLOAT_EQ(value.value, 4.0f);

    // Without the clamp a linear shape runs on past its target.
    InterpolatedValue loose(1.0f, 0);
    loose.bClamp = false;
    loose.setTarget(10.0f, 0.0f);
    loose.tick(0.0, 1.5);
    EXPECT_FLOAT_EQ(loose.value, 15.0f);
}

TEST(InterpolatedValueTest, AnAngleTurnsTheShorterWay)
{
    InterpolatedValue angle(1.0f, 0);
    angle.bAngle = true;
    angle.value = 0.1f;
    // 6.2 lies about 0.08 below 0 once 2π is taken off, so the value turns downward from 0.1
    // rather than up through nearly a full turn.
    angle.setTarget(6.2f, 0.0f);
    EXPECT_NEAR(angle.target, 6.2f - 2 * kPi, 1e-5f);
    angle.tick(0.0, 0.5);
    EXPECT_LT(angle.value, 0.1f);
    angle.tick(0.0, 0.5);
    EXPECT_NEAR(angle.target, 6.2f, 1e-5f) << "wrapped again once arrived";
}

TEST(InterpolatedValueTest, TravelsWithItsShapeAndRefusesAnUnknownOne)
{
    InterpolatedValue sent(2.0f, 5);
    sent.setTarget(3.0f, 0.0f);
    Packet packet;
    sent.netReplicateWithType(packet);
    packet.rewindToRead();
    InterpolatedValue received;
    received.netReplicateWithType(packet);
    EXPECT_FALSE(packet.hasError());
    EXPECT_EQ(received.type, 5);
    EXPECT_EQ(received.rate, 2.0f);
    EXPECT_EQ(received.target, 3.0f);

    // The fields of an honest value, then a shape no machine knows.
    Packet hostile;
    // The stream holds netReplicate's fields followed by the shape as an int, the layout that
    // netReplicateWithType reads.
    InterpolatedValue(1.0f, 0).netReplicate(hostile);
    int32_t badType = 42;
    hostile.doInt(badType);
    hostile.rewindToRead();
    InterpolatedValue victim(1.0f, 2);
    victim.netReplicateWithType(hostile);
    EXPECT_TRUE(hostile.hasError());
    // A refused read leaves the earlier shape in place.
    EXPECT_EQ(victim.type, 2);
}

TEST(InterpolatedAngleTest, SnappedEndsLieAcrossZeroAndGetWraps)
{
    InterpolatedAngle angle;
    const float deg = kPi / 180.0f;
    // With snapping the ends are 20° apart across zero, so halfway is 0 and a quarter of the way
    // is -5°, reported as 355°.
    angle.setEnds(true, 350.0f * deg, 10.0f * deg);
    EXPECT_NEAR(angle.to - angle.from, 20.0f * deg, 1e-5f);
    EXPECT_NEAR(angle.get(0.5f), 0.0f, 1e-5f);
    const float quarter = angle.get(0.25f);
    EXPECT_NEAR(quarter, 355.0f * deg, 1e-5f) << "wrapped into [0, 2pi)";
    EXPECT_NEAR(angle.get(2.0f), 10.0f * deg, 1e-5f) << "clamped";
}

TEST(InterpolatedAngleTest, UnsnappedEndsStayNearTheOldOnes)
{
    InterpolatedAngle angle;
    angle.setEnds(true, 3.0f, 3.0f);
    // The far ends are moved by whole turns to lie near the old ones: 3 + 6π comes back to 3, and
    // -3.2 becomes about 3.08.
    angle.setEnds(false, 3.0f + 2 * kPi * 3, -3.2f);
    EXPECT_NEAR(angle.from, 3.0f, 1e-4f);
    EXPECT_NEAR(angle.to, -3.2f + 2 * kPi, 1e-4f);
}

TEST(InterpolatedVectorTest, EasesEachComponentAndKeepsProgressUnclamped)
{
    // At rate 2, a 0.25 s tick gives progress 0.5, where shape 2 covers 0.75 of each span: 0 + 8 ×
    // 0.75 = 6, 10 + 10 × 0.75 = 17.5, -4 + 8 × 0.75 = 2.
    InterpolatedVector vector(2.0f, 2);
    vector.start = {0, 10, -4};
    vector.target = {8, 20, 4};
    vector.tick(0.0, 0.25);
    EXPECT_FLOAT_EQ(vector.value.x, 6.0f);
    EXPECT_FLOAT_EQ(vector.value.y, 17.5f);
    EXPECT_FLOAT_EQ(vector.value.z, 2.0f);
    vector.tick(0.0, 1.0);
    EXPECT_FLOAT_EQ(vector.progress, 2.5f);
    EXPECT_FLOAT_EQ(vector.value.x, 8.0f);
}
