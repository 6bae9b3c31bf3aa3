/*
 * Tests for the curved and beam strips. CurvedStripTest builds a strip over a 100 x 20 pixel area
 * of a 128 x 32 texture and checks four things: its vertex pairs, how bending maps points between
 * skin and local space and back, the shape remembered from the frame's start, and that too few
 * segments draw nothing. Draws are counted from the test device's call log. BeamStripTest reuses
 * the fixture and checks the static BeamStrip helpers on StripQuad and Quad.
 */
#include "world/BeamStrip.h"
#include "world/CurvedStrip.h"

#include "media/Renderable.h"
#include "media/StripQuad.h"
#include "media/Texture.h"

#include "support/Angles.h"
#include "support/TestGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class CurvedStripTest : public testing::Test {
protected:
    // A strip over 100 x 20 pixels of a texture with this many segments.
    CurvedStrip& makeStrip(int32_t segments)
    {
        // Texture and uvRect must be set before updateSize, which derives the size from them:
        // 100/128 of a 128-wide texture gives 100 across, 20/32 of 32 gives 20 tall.
        strip.pTexture = &texture;
        strip.uvRect = {0.0f, 0.0f, 100.0f / float(texture.width), 20.0f / float(texture.height)};
        strip.updateSize();
        // Segments must be set before resizeVertices; each segment boundary gets one top and
        // bottom pair, so 3 segments give 6 vertices.
        strip.segments = segments;
        strip.resizeVertices();
        return strip;
    }

    int draws()
    {
        // A call counts as a draw when its text starts with "draw "; rfind from position 0 tests
        // only the prefix.
        int count = 0;
        for (const std::string& call : test.device.calls)
            count += call.rfind("draw ", 0) == 0;
        return count;
    }

    TestGraphics<> test;
    Texture texture{128, 32, 0};
    CurvedStrip strip;
};

class BeamStripTest : public CurvedStripTest {};

}  // namespace

TEST_F(CurvedStripTest, StraightStripRunsFromRightToLeft)
{
    makeStrip(3);
    ASSERT_EQ(strip.vertexBuffer.vertexCount, 6);
    // The unbent strip runs from x 50 on the right to -50 on the left, with u falling from 100/128
    // to 0; each pair's first vertex is the top (y 10) and the second the bottom (y -10).
    const float xs[] = {50.0f, 0.0f, -50.0f};
    const auto w = float(texture.width);
    const float us[] = {100.0f / w, 50.0f / w, 0.0f};
    for (int i = 0; i < 3; ++i) {
        const Vertex* pair = &strip.vertexBuffer.vertices[2 * i];
        EXPECT_FLOAT_EQ(pair[0].x, xs[i]);
        EXPECT_FLOAT_EQ(pair[1].x, xs[i]);
        EXPECT_FLOAT_EQ(pair[0].y, 10.0f);
        EXPECT_FLOAT_EQ(pair[1].y, -10.0f);
        EXPECT_FLOAT_EQ(pair[0].u, us[i]);
        EXPECT_FLOAT_EQ(pair[0].v, 0.0f);
        EXPECT_FLOAT_EQ(pair[1].v, 20.0f / float(texture.height));
    }
    // A bend this small is snapped to zero, so skinToLocal leaves the point unchanged.
    strip.setBend(0.0005f);
    EXPECT_EQ(strip.bend, 0.0f) << "too small a bend is straight";
    const Vec3 p = strip.skinToLocal({20, 5, 0});
    EXPECT_EQ(p.x, 20.0f);
    EXPECT_EQ(p.y, 5.0f);
}

TEST_F(CurvedStripTest, HalfTurnMakesAHalfCircleWithTheRightEndAboveTheLeft)
{
    makeStrip(9);
    strip.setBend(kPi);
    // An arc of length 100 turned through pi has radius 100/pi.
    const float radius = 100.0f / kPi;
    EXPECT_FLOAT_EQ(strip.arcRadius, radius);
    // With 9 segments the last pair starts at vertex 16; the left end stays at (-50, 0) while the
    // right end folds over to x -50, one diameter (200/pi) above it.
    const Vertex* right = &strip.vertexBuffer.vertices[0];
    const Vertex* left = &strip.vertexBuffer.vertices[16];
    EXPECT_NEAR((right[0].x + right[1].x) / 2, -50.0f, 1e-3f);
    EXPECT_NEAR((right[0].y + right[1].y) / 2, 2 * 100.0f / kPi, 1e-3f);
    EXPECT_NEAR((left[0].x + left[1].x) / 2, -50.0f, 1e-3f);
    EXPECT_NEAR((left[0].y + left[1].y) / 2, 0.0f, 1e-3f);
    EXPECT_NEAR(left[0].y, 10.0f, 1e-3f);
    // The corner reaches past the bent strip.
    EXPECT_FLOAT_EQ(strip.getCorner().y, 10.0f + 200.0f / kPi);
}

TEST_F(CurvedStripTest, BendingAndUnbendingGivesThePointBack)
{
    makeStrip(8);
    // Both bend directions are tried, including bends of nearly a full turn.
    for (float bend : {0.8f, -0.8f, 2.5f, -2.5f}) {
        strip.setBend(bend);
        for (const Vec3& point : {Vec3{20, 5, 0}, Vec3{-40, -8, 0}, Vec3{49, 0, 0}}) {
            const Vec3 back = strip.localToSkin(strip.skinToLocal(point));
            EXPECT_NEAR(back.x, point.x, 1e-3f) << bend;
            EXPECT_NEAR(back.y, point.y, 1e-3f) << bend;
        }
    }
}

TEST_F(CurvedStripTest, RemembersTheShapeTheFrameStartedWith)
{
    makeStrip(4);
    // The first change in a frame stores the bend in force before it, here 0, as previousBend.
    strip.setBend(0.5f);  // frame 0's first change: the straight strip is remembered
    strip.setBend(1.0f);
    EXPECT_EQ(strip.previousBend, 0.0f);
    const Vec3 point{30, 0, 0};
    // The Alt mappings use previousBend, so with the stored bend of 0 the point comes back
    // unmoved.
    const Vec3 atStart = strip.localToSkinAlt(point);
    EXPECT_EQ(atStart.x, 30.0f) << "unbent as the straight strip of the frame's start";
    EXPECT_EQ(strip.skinToLocalAlt(point).x, 30.0f);
}

TEST_F(CurvedStripTest, FewerThanTwoSegmentsDrawNothing)
{
    // One segment leaves no vertices, and rendering then issues no draw call.
    makeStrip(1);
    EXPECT_EQ(strip.vertexBuffer.vertexCount, 0);
    strip.setBend(1.0f);
    Renderable owner;
    owner.setSkin(&strip);
    test.device.calls.clear();
    owner.render();
    EXPECT_EQ(draws(), 0);
    owner.pSkin = nullptr;
}

TEST_F(BeamStripTest, TaperedBeamFromAPointToTwentyUnits)
{
    StripQuad beam(3);
    // Width 80, narrowing from 20 units tall at the right end (x 40) to a point at the left end (x
    // -40), with u going from 1 to 0.
    BeamStrip::updateVertices(beam, 80.0f, 0.0f, 20.0f);
    EXPECT_EQ(beam.width, 80.0f);
    EXPECT_EQ(beam.height, 20.0f);
    const float xs[] = {40.0f, 0.0f, -40.0f};
    const float hs[] = {10.0f, 5.0f, 0.0f};
    const float us[] = {1.0f, 0.5f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        const Vertex* pair = &beam.vertexBuffer.vertices[2 * i];
        EXPECT_FLOAT_EQ(pair[0].x, xs[i]);
        EXPECT_FLOAT_EQ(pair[0].y, hs[i]);
        EXPECT_FLOAT_EQ(pair[1].y, -hs[i]);
        EXPECT_FLOAT_EQ(pair[1].u, us[i]);
    }
    // StripQuad(3) has a closing pair after the three real ones, and it repeats the last x.
    EXPECT_FLOAT_EQ(beam.vertexBuffer.vertices[6].x, -40.0f) << "the closing pair repeats the last";

    StripQuad single(1);
    // With a single segment every vertex lies at x 0.
    BeamStrip::updateVertices(single, 80.0f, 10.0f, 10.0f);
    for (int i = 0; i < single.vertexBuffer.vertexCount; ++i)
        EXPECT_EQ(single.vertexBuffer.vertices[i].x, 0.0f);
}

TEST_F(BeamStripTest, CopiedShapeTakesTheTextureAndResetsRowsAndColours)
{
    StripQuad source(2);
    source.pTexture = &texture;
    source.uvRect = {0.25f, 0.5f, 0.75f, 1.0f};
    StripQuad copy(2);
    copy.vertexBuffer.vertices[0].colour = 0x12345678;
    BeamStrip::copyShapeFrom(copy, source);
    EXPECT_EQ(copy.pTexture, &texture);
    // The width comes from the source's uvRect span: (0.75 - 0.25) x 128 = 64.
    EXPECT_FLOAT_EQ(copy.width, 0.5f * float(texture.width));
    // Any colour in the copy is reset to white.
    EXPECT_EQ(copy.vertexBuffer.vertices[0].colour, 0xFFFFFFFFu);
    // The rows take v from the source's uvRect: 0.5 at the top vertex and 1.0 at the bottom.
    EXPECT_FLOAT_EQ(copy.vertexBuffer.vertices[2].v, 0.5f);
    EXPECT_FLOAT_EQ(copy.vertexBuffer.vertices[3].v, 1.0f);
}

TEST_F(BeamStripTest, TrimmedQuadCutsTheTextureInsteadOfSqueezingIt)
{
    Quad source;
    source.setSize(100.0f, 10.0f);
    Quad quad;
    quad.setSize(100.0f, 10.0f);
    // With both cuts zero, the quad gets exactly the source's positions and texture coordinates.
    BeamStrip::buildVertices(quad, source, 0.0f, 0.0f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quad.vertexBuffer.vertices[i].x, source.vertexBuffer.vertices[i].x);
        EXPECT_FLOAT_EQ(quad.vertexBuffer.vertices[i].u, source.vertexBuffer.vertices[i].u);
    }
    // A cut of 25 out of 100 moves the edge to -25 and drops a quarter of u (0.25). The cut of 500
    // is larger than the width, so it clamps to the full 100.
    BeamStrip::buildVertices(quad, source, 25.0f, 500.0f);
    EXPECT_FLOAT_EQ(quad.vertexBuffer.vertices[0].x, -25.0f);
    EXPECT_FLOAT_EQ(quad.vertexBuffer.vertices[2].u, 0.25f);
    EXPECT_FLOAT_EQ(quad.vertexBuffer.vertices[1].x, -50.0f) << "a cut past the width clamps to it";
    EXPECT_FLOAT_EQ(quad.vertexBuffer.vertices[3].u, 0.0f);
}
