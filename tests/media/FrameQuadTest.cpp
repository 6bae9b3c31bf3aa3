/*
 * Checks the vertices that FrameQuad and StripQuad build and the draws they issue, on a
 * TestGraphics device that logs each call as text. A FrameQuad takes a source Quad, setBorders
 * fixes the inner texture rectangle, and setSize lays out three bands of triangle strips. A
 * StripQuad takes a segment count and a texture with a uv rectangle, then buildRing or buildArc.
 * The checks read positions, texture coordinates and colours straight from vertexBuffer.
 */
#include "media/FrameQuad.h"

#include "media/Renderable.h"
#include "media/StripQuad.h"
#include "media/Texture.h"

#include "support/TestGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class FrameQuadFixture : public testing::Test {
protected:
    // Keeps the logged calls that begin with "draw ", each cut after the word that follows "draw
    // ", and empties the log so the next read sees only newer calls.
    std::vector<std::string> drawCalls()
    {
        std::vector<std::string> found;
        for (const std::string& call : test.device.calls)
            if (call.rfind("draw ", 0) == 0)
                found.push_back(call.substr(call.find(' ', 5) + 1));
        test.device.calls.clear();
        return found;
    }

    TestGraphics<> test;
};

class FrameQuadTest : public FrameQuadFixture {};
class StripQuadTest : public FrameQuadFixture {};

}  // namespace

// A 64 x 64 button at (64, 0) of a larger texture, framed with 8-pixel
// borders around a 200 x 100 box: the borders keep 8 pixels, only the middle
// stretches. Texture coordinates count in the texture's mapping size.
TEST_F(FrameQuadTest, BordersKeepTheirPixelsWhileTheMiddleStretches)
{
    // At 128 x 64 with 8-pixel borders, the 64-pixel button at x 64 has its inner u from 72/128 to
    // 120/128 and its inner v from 8/64 to 56/64.
    Texture texture(128, 64, 0);
    const float w = float(texture.width);
    const float h = float(texture.height);
    Quad source;
    source.pTexture = &texture;
    source.setSourceRect({64, 0, 64, 128});
    FrameQuad frame(&source);
    frame.setBorders(8, 8, 8, 8);
    EXPECT_EQ(frame.width, 64);
    EXPECT_EQ(frame.height, 64);
    EXPECT_FLOAT_EQ(frame.innerUv.uLeft, 72 / w);
    EXPECT_FLOAT_EQ(frame.innerUv.vTop, 8 / h);
    EXPECT_FLOAT_EQ(frame.innerUv.uRight, 120 / w);
    EXPECT_FLOAT_EQ(frame.innerUv.vBottom, 56 / h);

    // The frame is centred with y upward: x steps -100, -92, 92, 100 and y steps 50, 42, -42, -50,
    // while u and v keep the border coordinates.
    frame.setSize(200, 100);
    const float xs[4] = {-100, -92, 92, 100};
    const float us[4] = {64 / w, 72 / w, 120 / w, 128 / w};
    const float ys[4] = {50, 42, -42, -50};
    const float vs[4] = {0.0f, 8 / h, 56 / h, 64 / h};
    ASSERT_EQ(frame.vertexBuffer.vertexCount, 24);
    for (int band = 0; band < 3; ++band) {
        for (int column = 0; column < 4; ++column) {
            for (int edge = 0; edge < 2; ++edge) {
                // Each band is one strip that visits the four columns in turn, taking the upper
                // edge then the lower edge.
                const Vertex& v = frame.vertexBuffer.vertices[8 * band + 2 * column + edge];
                SCOPED_TRACE(testing::Message() << "band " << band << " column " << column << " edge " << edge);
                EXPECT_FLOAT_EQ(v.x, xs[column]);
                EXPECT_FLOAT_EQ(v.y, ys[band + edge]);
                EXPECT_FLOAT_EQ(v.u, us[column]);
                EXPECT_FLOAT_EQ(v.v, vs[band + edge]);
                EXPECT_EQ(v.colour, 0xFFFFFFFFu);
            }
        }
    }
}

TEST_F(FrameQuadTest, ANonPositiveHeightKeepsTheSourceHeight)
{
    Texture texture(64, 48, 0);
    auto* source = static_cast<Quad*>(texture.skins[0]);
    FrameQuad frame(source);
    frame.setBorders(4, 4, 4, 4);
    for (float asked : {0.0f, -5.0f}) {
        frame.setSize(300, asked);
        EXPECT_EQ(frame.width, 300);
        EXPECT_EQ(frame.height, 48);
        // Vertex 0 sits on the top edge, half of 48 above the centre.
        EXPECT_FLOAT_EQ(frame.vertexBuffer.vertices[0].y, 24);
    }
}

// Three strips of eight vertices with the owner's colour; a frame without top
// and bottom borders is only its middle band.
TEST_F(FrameQuadTest, DrawsThreeBandsOrOnlyTheMiddle)
{
    Texture texture(64, 64, 0);
    auto* source = static_cast<Quad*>(texture.skins[0]);
    Renderable owner;
    owner.color = 0x80402010;

    FrameQuad framed(source);
    framed.setBorders(8, 8, 8, 8);
    test.device.calls.clear();
    framed.draw(&owner);
    EXPECT_EQ(drawCalls(), (std::vector<std::string>{"triangleStrip 0 8", "triangleStrip 8 8", "triangleStrip 16 8"}));
    // The owner's colour reaches the device as the texture factor, while the vertices stay white.
    EXPECT_EQ(test.device.textureFactor, 0x80402010u);
    EXPECT_EQ(test.device.currentTexture, texture.dxTexture);

    FrameQuad bar(source);
    // With the middle two borders zero, only the middle strip, from vertex 8, is drawn.
    bar.setBorders(8, 0, 0, 8);
    test.device.calls.clear();
    bar.draw(&owner);
    EXPECT_EQ(drawCalls(), (std::vector<std::string>{"triangleStrip 8 8"}));
}

TEST_F(StripQuadTest, ARingRepeatsItsSpriteAndClosesOnItsFirstPair)
{
    Texture texture(64, 16, 0);
    auto* source = static_cast<Quad*>(texture.skins[0]);
    // Eight segments give nine vertex pairs, and the last pair closes the ring on the first.
    StripQuad ring(8);
    ASSERT_EQ(ring.vertexBuffer.vertexCount, 18);
    // Across the ring u runs from 0 to 6, i / 8 * 6 at pair i; even vertices take v 0 and odd ones
    // take the source's vBottom.
    ring.layoutAlong(source, 6);
    EXPECT_EQ(ring.pTexture, &texture);
    // With radii 10 and 20, even vertices lie on the inner circle and odd ones on the outer, with
    // pair 0 at angle zero; the size is the outer diameter, 40.
    ring.buildRing(10, 20);
    EXPECT_EQ(ring.width, 40);
    EXPECT_EQ(ring.height, 40);
    const Vertex* v = ring.vertexBuffer.vertices;
    for (int i = 0; i <= 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(v[2 * i].u, i / 8.0f * 6);
        EXPECT_FLOAT_EQ(v[2 * i + 1].u, i / 8.0f * 6);
        EXPECT_EQ(v[2 * i].v, 0.0f);
        EXPECT_EQ(v[2 * i + 1].v, source->uvRect.vBottom);
        EXPECT_EQ(v[2 * i].colour, 0xFFFFFFFFu);
    }
    // Pair 2 stands a quarter of the way round.
    EXPECT_NEAR(v[4].x, 0, 1e-5);
    EXPECT_FLOAT_EQ(v[4].y, 10);
    EXPECT_FLOAT_EQ(v[5].y, 20);
    EXPECT_FLOAT_EQ(v[1].x, 20);
    EXPECT_EQ(v[16].x, v[0].x);
    EXPECT_EQ(v[16].y, v[0].y);
    EXPECT_EQ(v[17].x, v[1].x);
    EXPECT_EQ(v[17].y, v[1].y);

    Renderable owner;
    test.device.calls.clear();
    ring.draw(&owner);
    EXPECT_EQ(drawCalls(), (std::vector<std::string>{"triangleStrip 0 18"}));
}

TEST_F(StripQuadTest, AnArcIsThinAtTheEndsAndThickInTheMiddle)
{
    Texture texture(100, 16, 0);
    StripQuad arc(5);
    arc.pTexture = &texture;
    arc.uvRect = {0.25f, 0.0f, 0.75f, 1.0f};
    const float mappingWidth = float(texture.width);
    // Pair i stands at x = 50 - 25i with half-thickness 2 + 8 sin(pi i / 4), growing from 2 to 10
    // and back, while u falls from 0.75 to 0.25 in steps of 0.125.
    arc.buildArc(100, 4, 20);
    EXPECT_EQ(arc.width, 100);
    EXPECT_EQ(arc.height, 20);
    const Vertex* v = arc.vertexBuffer.vertices;
    const float xs[5] = {50, 25, 0, -25, -50};
    const float halves[5] = {2, 2 + 8 * std::sin(3.14159265f / 4), 10, 2 + 8 * std::sin(3.14159265f / 4), 2};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(v[2 * i].x, xs[i]);
        EXPECT_NEAR(v[2 * i].y, halves[i], 1e-5);
        EXPECT_NEAR(v[2 * i + 1].y, -halves[i], 1e-5);
        EXPECT_FLOAT_EQ(v[2 * i].u, 0.75f - 0.5f * i / 4);
    }
    // The closing pair repeats the last one: no wedge back to the origin.
    EXPECT_EQ(v[10].x, v[8].x);
    EXPECT_EQ(v[11].y, v[9].y);

    // With texel mapping, u = (x - texelOffset.x) / texture width, so the first pair gets (50 -
    // 10) / 100 = 0.4 and the last gets -0.6.
    arc.bTexelMapped = true;
    arc.texelOffset.x = 10;
    arc.buildArc(100, 4, 20);
    EXPECT_FLOAT_EQ(v[0].u, (50 - 10) / mappingWidth);
    EXPECT_FLOAT_EQ(v[8].u, (-50 - 10) / mappingWidth);

    StripQuad single(1);
    single.buildArc(30, 4, 20);
    EXPECT_FLOAT_EQ(single.vertexBuffer.vertices[0].x, 15);
    EXPECT_FLOAT_EQ(single.vertexBuffer.vertices[0].y, 2);

    // A segment count of zero is raised to one, giving four vertices.
    StripQuad none(0);
    EXPECT_EQ(none.segmentCount, 1);
    EXPECT_EQ(none.vertexBuffer.vertexCount, 4);
}
