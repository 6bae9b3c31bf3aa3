/*
 * Checks HitCircle's collision tests: overlap sampled along the move from the previous centre to
 * the centre, and a point swept the same way. It also covers beams that report depth and spark
 * angle, and a cone test that can count crossings. Replication through a Packet at reduced
 * precision and the debug colour and drawing are checked too. place sets centre, previous centre
 * and radius together; giving both centres the same point makes a still circle.
 */
#include "world/HitCircle.h"

#include "support/Angles.h"
#include "support/SpriteSheet.h"
#include "core/Packet.h"
#include "media/FontGDI.h"
#include "support/FontFixture.h"
#include "world/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

void place(HitCircle& circle, float x, float y, float radius, float fromX, float fromY)
{
    circle.centre = {x, y, 0.0f};
    circle.previousCentre = {fromX, fromY, 0.0f};
    circle.radius = radius;
}

}  // namespace

TEST(HitCircleTest, OverlapSweepsAlongTheMovementOfTheFrame)
{
    struct Case {
        const char* name;
        float x, fromX;  // the moving circle of radius 10, on y = 0
        float radius;
        float targetX, targetY, targetRadius;
        bool expected;
    };
    // The slow cases move 10 units, so n = int(10 / 20 + 1) = 1 sample, the centre at 10. A target
    // at 24 is 14 away, under the reach of 10 + 5 = 15, while one at 25 is exactly 15 and misses,
    // so touching is not overlap. Beside the path, 16 off the axis is past that reach of 15.
    const Case cases[] = {
        // 100 units in one frame: n = int(100 / 20 + 1) = 6 samples, at 0,
        // 16.7, 33.3 ... back from 100 towards 0; the one at 50 meets (50, 0).
        {"fast past a small target", 100.0f, 0.0f, 10.0f, 50.0f, 0.0f, 5.0f, true},
        {"resting far from it", 100.0f, 100.0f, 10.0f, 50.0f, 0.0f, 5.0f, false},
        {"slow: only the centre counts", 10.0f, 0.0f, 10.0f, 24.0f, 0.0f, 5.0f, true},
        {"slow, just out of reach", 10.0f, 0.0f, 10.0f, 25.0f, 0.0f, 5.0f, false},
        // The previous centre itself is not sampled.
        {"target only at the start", 100.0f, 0.0f, 10.0f, -14.0f, 0.0f, 1.0f, false},
        {"radius 0 never hits when it moves", 100.0f, 0.0f, 0.0f, 50.0f, 0.0f, 5.0f, false},
        {"beside the path", 100.0f, 0.0f, 10.0f, 50.0f, 16.0f, 5.0f, false},
    };
    for (const Case& c : cases) {
        HitCircle moving;
        place(moving, c.x, 0.0f, c.radius, c.fromX, 0.0f);
        HitCircle target;
        place(target, c.targetX, c.targetY, c.targetRadius, c.targetX, c.targetY);
        EXPECT_EQ(moving.overlaps(target), c.expected) << c.name;
    }
}

TEST(HitCircleTest, SweptPointUsesTheCirclesOwnMovement)
{
    HitCircle moving;
        place(moving, 100.0f, 0.0f, 10.0f, 0.0f, 0.0f);
    // The point lies 11 off the path from (0, 0) to (100, 0). A margin of 2 lifts the reach to 10
    // + 2 = 12 and hits, while a margin of 0 leaves 10 and misses.
    EXPECT_TRUE(moving.sweptHit(2.0f, {50.0f, 11.0f, 0.0f}));
    EXPECT_FALSE(moving.sweptHit(0.0f, {50.0f, 11.0f, 0.0f}));
    HitCircle still;
        place(still, 100.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    // With radius 0, even a point on the path with a margin of 5 is not reported.
    EXPECT_FALSE(still.sweptHit(5.0f, {50.0f, 0.0f, 0.0f}));
}

TEST(HitCircleTest, StraightBeamReportsDepthAndSparkAngle)
{
    HitCircle circle;
        place(circle, 100.0f, 0.0f, 10.0f, 100.0f, 0.0f);
    float distance = -1.0f, angle = -1.0f;

    // A central hit stops on the near surface: along 100 - radius 10.
    ASSERT_TRUE(circle.hitByBeam(0.0f, 500.0f, {0.0f, 0.0f, 0.0f}, 2.0f, &distance, &angle));
    EXPECT_FLOAT_EQ(distance, 90.0f);
    // The sparks point straight back along the beam, towards its origin.
    EXPECT_NEAR(angle, kPi, 1e-5f);

    // Grazing 9 units off the axis: u = 0.9, depth 90 + 10 x 0.81 = 98.1,
    // the sparks bent by 0.81 x pi/2 towards the grazed side.
    ASSERT_TRUE(circle.hitByBeam(0.0f, 500.0f, {0.0f, -9.0f, 0.0f}, 2.0f, &distance, &angle));
    EXPECT_NEAR(distance, 98.1f, 1e-4f);
    EXPECT_NEAR(angle, kPi + 0.81f * kPi / 2.0f, 1e-5f);
    // Grazing on the other side bends the sparks the opposite way by the same amount.
    ASSERT_TRUE(circle.hitByBeam(0.0f, 500.0f, {0.0f, 9.0f, 0.0f}, 2.0f, &distance, &angle));
    EXPECT_NEAR(angle, kPi - 0.81f * kPi / 2.0f, 1e-5f);

    // The origin inside the circle: depth 0, sparks from the centre towards it.
    ASSERT_TRUE(circle.hitByBeam(0.0f, 500.0f, {95.0f, 0.0f, 0.0f}, 2.0f, &distance, &angle));
    EXPECT_FLOAT_EQ(distance, 0.0f);
    EXPECT_NEAR(angle, kPi, 1e-5f);
}

TEST(HitCircleTest, BeamMissesTable)
{
    HitCircle circle;
        place(circle, 100.0f, 0.0f, 10.0f, 100.0f, 0.0f);
    struct Case {
        const char* name;
        float angle, length, originX, originY, halfWidth;
    };
    const Case cases[] = {
        {"too short", 0.0f, 80.0f, 0.0f, 0.0f, 2.0f},
        {"pointing away", kPi, 500.0f, 0.0f, 0.0f, 2.0f},
        {"passing beside", 0.0f, 500.0f, 0.0f, 13.0f, 2.0f},
        {"origin beyond", 0.0f, 500.0f, 120.0f, 0.0f, 2.0f},
    };
    // Each case misses for its own reason. A length of 80 ends before the near surface at 90, and
    // angle π points away from x = 100. An offset of 13 exceeds radius 10 plus half-width 2. An
    // origin at x = 120 lies past the far side at 110.
    for (const Case& c : cases)
        EXPECT_FALSE(circle.hitByBeam(c.angle, c.length, {c.originX, c.originY, 0.0f}, c.halfWidth)) << c.name;
    // A depth beyond the beam's end is a miss, though the circle is in reach.
    float distance = 0.0f;
    EXPECT_FALSE(circle.hitByBeam(0.0f, 95.0f, {0.0f, -9.0f, 0.0f}, 2.0f, &distance));
    // The depth is still written out even though the call reports a miss.
    EXPECT_NEAR(distance, 98.1f, 1e-4f);
}

TEST(HitCircleTest, ConeFindsCrossingsOnlyWhenAskedTo)
{
    // A cone along +x, 0.2 rad wide; the circle jumped from y = +30 to y = -30
    // at x = 50, outside the cone both times.
    HitCircle crossed;
        place(crossed, 50.0f, -30.0f, 5.0f, 50.0f, 30.0f);
    EXPECT_FALSE(crossed.insideBeamCone(0.0f, 0.2f, {0.0f, 0.0f, 0.0f}, false));
    // Passing true counts the jump across the cone between the previous centre and the centre as
    // being inside it.
    EXPECT_TRUE(crossed.insideBeamCone(0.0f, 0.2f, {0.0f, 0.0f, 0.0f}, true));
    HitCircle inside;
        place(inside, 200.0f, 15.0f, 5.0f, 200.0f, 15.0f);
    EXPECT_TRUE(inside.insideBeamCone(0.0f, 0.2f, {0.0f, 0.0f, 0.0f}, false));  // sin(0.1) x 200 = 19.97 > 10
    HitCircle behind;
        place(behind, -50.0f, 0.0f, 5.0f, -50.0f, 0.0f);
    // A circle behind the origin stays outside even when crossings are counted.
    EXPECT_FALSE(behind.insideBeamCone(0.0f, 0.2f, {0.0f, 0.0f, 0.0f}, true));
}

TEST(HitCircleTest, ReplicationCarriesTheCircleAtWirePrecision)
{
    HitCircle sent;
        place(sent, 123.456f, -77.77f, 18.3f, 0.0f, 0.0f);
    sent.offset = {-14.2f, 3.3f, 0.0f};
    sent.bEnabled = false;
    sent.bPrimary = true;
    sent.damageMultiplier = 0.123456f;
    Packet packet;
    // The same netReplicate writes into the packet here and, after rewindToRead, reads from it
    // into received.
    sent.netReplicate(packet);
    packet.rewindToRead();
    HitCircle received;
    received.netReplicate(packet);
    ASSERT_FALSE(packet.hasError());
    EXPECT_FALSE(received.bEnabled);
    EXPECT_TRUE(received.bPrimary);
    EXPECT_EQ(received.damageMultiplier, 0.123456f);  // raw 32 bits
    // 16-bit floats: 10 mantissa bits.
    EXPECT_NEAR(received.centre.x, 123.456f, 123.456f / 1024.0f);
    EXPECT_NEAR(received.centre.y, -77.77f, 77.77f / 1024.0f);
    EXPECT_NEAR(received.radius, 18.3f, 18.3f / 1024.0f);
    EXPECT_NEAR(received.offset.x, -14.2f, 14.2f / 1024.0f);
    // z is not carried and reads back as 0.
    EXPECT_EQ(received.centre.z, 0.0f);
    // A fresh copy never sweeps.
    EXPECT_EQ(received.previousCentre.x, received.centre.x);
    EXPECT_EQ(received.previousCentre.y, received.centre.y);
}

TEST(HitCircleTest, DebugColourTellsWhatTheCircleIs)
{
    GameObject owner;
    struct Case {
        const char* name;
        bool bPrimary, bEnabled, bUntouchable;
        float multiplier;
        int32_t frame;
        uint32_t colour;
    };
    // The rows set the order of precedence. An untouchable owner overrides everything, and a
    // disabled circle comes next whatever its multiplier. A multiplier of 0 alternates its colour
    // by frame parity, and only then do primary and plain differ.
    const Case cases[] = {
        {"primary", true, true, false, 1.0f, 0, 0xFFFFFF00},
        {"plain", false, true, false, 2.0f, 0, 0xFF40FF00},
        {"invulnerable, odd frame", false, true, false, 0.0f, 7, 0xFFFFFF00},
        {"invulnerable, even frame", false, true, false, 0.0f, 8, 0xFFFF0000},
        {"disabled", true, false, false, 0.0f, 7, 0xFF800000},
        {"untouchable owner wins", true, false, true, 0.0f, 8, 0xFF000000},
        {"untouchable, enabled", false, true, true, 1.0f, 0, 0xFF000000},
    };
    for (const Case& c : cases) {
        HitCircle circle;
        // The colour reads the owner's untouchable flag, so each circle needs an owner set.
        circle.owner = &owner;
        circle.bPrimary = c.bPrimary;
        circle.bEnabled = c.bEnabled;
        circle.damageMultiplier = c.multiplier;
        owner.bUntouchable = c.bUntouchable;
        EXPECT_EQ(circle.debugColour(c.frame), c.colour) << c.name;
    }
}

TEST(HitCircleTest, DebugDrawingSizesTheSpriteToTheCircleAndWritesTheMultiplier)
{
    FontFixture fixture;
    fixture.engine.pDebugFont = std::make_unique<FontGDI>(12, Vec3{1.0f, 1.0f, 1.0f}, u"Arial");
    KivBase sprites;
    addTestSprite(fixture.resources, sprites, u"debugCircle", 1, 64, 64);
    HitCircle circle;
    circle.centre = {50, -20, 0};
    circle.radius = 16.0f;
    circle.bPrimary = true;
    // Clearing before each draw leaves only this draw's quads to check.
    fixture.quads().clear();
    circle.debugDraw();
    ASSERT_EQ(fixture.quads().size(), 1u) << "no text at a multiplier of 1";
    const DrawnQuad& drawn = fixture.quads()[0];
    // Radius 16 gives a 32-unit square. Its left is 50 - 16 = 34 and its top is -20 + 16 = -4, the
    // top being the larger y.
    EXPECT_FLOAT_EQ(drawn.width, 32.0f) << "the 64-pixel sprite at half size";
    EXPECT_FLOAT_EQ(drawn.height, 32.0f);
    EXPECT_FLOAT_EQ(drawn.left, 34.0f);
    EXPECT_FLOAT_EQ(drawn.top, -4.0f);
    EXPECT_EQ(drawn.colour, 0xFFFFFF00u);

    // A multiplier of 0.5 adds text, printed as 0.50, after the circle's quad.
    circle.damageMultiplier = 0.5f;
    fixture.quads().clear();
    circle.debugDraw();
    ASSERT_GT(fixture.quads().size(), 1u) << "\"0.50\" over the circle";
    const DrawnQuad& text = fixture.quads().back();
    // The text spans x = 50, the circle's centre.
    EXPECT_LT(text.left, 50.0f) << "centred on the circle";
    EXPECT_GT(text.left + text.width, 50.0f);
}
