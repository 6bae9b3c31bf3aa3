#include "platform/DrawBatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// A projection that shows 100 units each way from the middle.
constexpr float kHundredUnitsEachWay[16] = {0.01f, 0, 0, 0, 0, 0.01f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Vertices whose x is their index, so that the stream says which were taken.
std::vector<RenderVertex> numbered(int count)
{
    std::vector<RenderVertex> vertices;
    for (int i = 0; i < count; ++i)
        vertices.push_back(RenderVertex{float(i), 0.0f, 0.0f, 0u, 0.0f, 0.0f});
    return vertices;
}

std::vector<int> takenIndices(DrawBatcher& batcher)
{
    std::vector<int> indices;
    for (const StreamVertex& vertex : batcher.stream())
        indices.push_back(int(vertex.x));
    return indices;
}

struct Draw {
    DrawState state;
    PrimitiveKind kind;
    float x = 0.0f;  // moved this far right
};

struct ExpectedRun {
    uint32_t texture;
    PrimitiveFamily family;
    int first;
    int count;
};

const DrawState kTextureA{1, true, false};
const DrawState kTextureB{2, true, false};
const DrawState kTextureAOpaque{1, false, false};
const DrawState kTextureAMask{1, true, true};

}  // namespace

// Each draw is a quad (a strip of four: six vertices as triangles, four as
// lines of a strip: three lines) spanning 3 units across from where it is
// moved to; the screen is 200,000 pixels across 200 units, so 3 units are
// 3000 pixels and the margin around a draw is small beside them.
TEST(DrawBatcherTest, DrawsOfOneStateMergeUnlessTheyWouldPassOneTheyOverlap)
{
    using K = PrimitiveKind;
    using F = PrimitiveFamily;
    const struct Case {
        const char* name;
        std::vector<Draw> draws;
        std::vector<ExpectedRun> runs;
    } cases[] = {
        {"one texture and state", {{kTextureA, K::TriangleStrip}, {kTextureA, K::TriangleStrip}, {kTextureA, K::TriangleFan}},
         {{1, F::Triangles, 0, 18}}},
        {"another texture", {{kTextureA, K::TriangleStrip}, {kTextureB, K::TriangleStrip}}, {{1, F::Triangles, 0, 6}, {2, F::Triangles, 6, 6}}},
        {"blending off", {{kTextureA, K::TriangleStrip}, {kTextureAOpaque, K::TriangleStrip}, {kTextureA, K::TriangleStrip}},
         {{1, F::Triangles, 0, 6}, {1, F::Triangles, 6, 6}, {1, F::Triangles, 12, 6}}},
        {"mask mode", {{kTextureA, K::TriangleStrip}, {kTextureAMask, K::TriangleStrip}}, {{1, F::Triangles, 0, 6}, {1, F::Triangles, 6, 6}}},
        {"lines between triangles", {{kTextureA, K::TriangleStrip}, {kTextureA, K::LineStrip}, {kTextureA, K::Lines}, {kTextureA, K::TriangleStrip}},
         {{1, F::Triangles, 0, 6}, {1, F::Lines, 6, 10}, {1, F::Triangles, 16, 6}}},
        {"textures in turn keep their order", {{kTextureA, K::TriangleStrip}, {kTextureB, K::TriangleStrip}, {kTextureA, K::TriangleStrip}},
         {{1, F::Triangles, 0, 6}, {2, F::Triangles, 6, 6}, {1, F::Triangles, 12, 6}}},
        {"a draw clear of the run between joins its texture's run",
         {{kTextureA, K::TriangleStrip, 0.0f}, {kTextureB, K::TriangleStrip, 10.0f}, {kTextureA, K::TriangleStrip, 20.0f}},
         {{1, F::Triangles, 0, 12}, {2, F::Triangles, 12, 6}}},
        {"a draw touching the run between stays after it",
         {{kTextureA, K::TriangleStrip, 0.0f}, {kTextureB, K::TriangleStrip, 10.0f}, {kTextureA, K::TriangleStrip, 13.0f}},
         {{1, F::Triangles, 0, 6}, {2, F::Triangles, 6, 6}, {1, F::Triangles, 12, 6}}},
        {"a draw between two draws of a run joins its texture's run when it touches neither",
         {{kTextureA, K::TriangleStrip, 0.0f}, {kTextureB, K::TriangleStrip, 10.0f}, {kTextureB, K::TriangleStrip, 30.0f},
          {kTextureA, K::TriangleStrip, 20.0f}},
         {{1, F::Triangles, 0, 12}, {2, F::Triangles, 12, 12}}},
        {"a draw touching the second draw of a run between stays after it",
         {{kTextureA, K::TriangleStrip, 0.0f}, {kTextureB, K::TriangleStrip, 10.0f}, {kTextureB, K::TriangleStrip, 30.0f},
          {kTextureA, K::TriangleStrip, 28.0f}},
         {{1, F::Triangles, 0, 6}, {2, F::Triangles, 6, 12}, {1, F::Triangles, 18, 6}}},
        {"a clear draw of another blending does not join",
         {{kTextureA, K::TriangleStrip, 0.0f}, {kTextureB, K::TriangleStrip, 10.0f}, {kTextureAOpaque, K::TriangleStrip, 20.0f}},
         {{1, F::Triangles, 0, 6}, {2, F::Triangles, 6, 6}, {1, F::Triangles, 12, 6}}},
    };
    const std::vector<RenderVertex> quad = numbered(4);
    for (const Case& c : cases) {
        DrawBatcher batcher;
        batcher.setView(kIdentity, kHundredUnitsEachWay, 200000, 200000);
        for (const Draw& draw : c.draws) {
            const float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, draw.x, 0, 0, 1};
            batcher.add(draw.state, draw.kind, quad.data(), 4, moved, 0xFFFFFFFF, 0);
        }
        ASSERT_EQ(batcher.runs().size(), c.runs.size()) << c.name;
        for (size_t i = 0; i < c.runs.size(); ++i) {
            const DrawRun& run = batcher.runs()[i];
            EXPECT_EQ(run.state.texture, c.runs[i].texture) << c.name << ", run " << i;
            EXPECT_EQ(run.family, c.runs[i].family) << c.name << ", run " << i;
            EXPECT_EQ(run.first, c.runs[i].first) << c.name << ", run " << i;
            EXPECT_EQ(run.count, c.runs[i].count) << c.name << ", run " << i;
        }
        EXPECT_EQ(batcher.runs().back().first + batcher.runs().back().count, int(batcher.stream().size())) << c.name;
    }
}

// Strips and fans become the triangles the driver would have drawn, each
// with its vertices in the driver's order; an unfinished last primitive is
// dropped as the driver drops it.
TEST(DrawBatcherTest, EveryKindBecomesThePrimitivesTheDriverWouldDraw)
{
    const struct Case {
        const char* name;
        PrimitiveKind kind;
        int count;
        std::vector<int> indices;
    } cases[] = {
        {"points", PrimitiveKind::Points, 3, {0, 1, 2}},
        {"lines", PrimitiveKind::Lines, 5, {0, 1, 2, 3}},
        {"line strip", PrimitiveKind::LineStrip, 4, {0, 1, 1, 2, 2, 3}},
        {"triangles", PrimitiveKind::Triangles, 7, {0, 1, 2, 3, 4, 5}},
        {"triangle strip", PrimitiveKind::TriangleStrip, 5, {0, 1, 2, 2, 1, 3, 2, 3, 4}},
        {"triangle fan", PrimitiveKind::TriangleFan, 5, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
        {"a strip too short for a triangle", PrimitiveKind::TriangleStrip, 2, {}},
    };
    for (const Case& c : cases) {
        DrawBatcher batcher;
        const std::vector<RenderVertex> vertices = numbered(c.count);
        batcher.add(kTextureA, c.kind, vertices.data(), c.count, kIdentity, 0xFFFFFFFF, 0);
        EXPECT_EQ(takenIndices(batcher), c.indices) << c.name;
        EXPECT_EQ(batcher.runs().size(), c.indices.empty() ? 0u : 1u) << c.name;
    }
}

// The world transform (row vectors: the translation in the fourth row) is
// applied to each vertex, w included; the colour is the draw's factor, the
// vertex's own is not used; texture coordinates pass as they are, with the
// draw's layer of its texture array beside them.
TEST(DrawBatcherTest, VerticesTakeTheirDrawsWorldTransformAndColourFactor)
{
    // Scales x by 2 and y by 3, moves by (10, 20, 30), and has w grow with z.
    const float world[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0.5f, 10, 20, 30, 1};
    const RenderVertex vertex{1.0f, 2.0f, 4.0f, 0x12345678u, 0.25f, 0.75f};
    DrawBatcher batcher;
    batcher.setView(kIdentity, kHundredUnitsEachWay, 2000, 2000);
    batcher.add(kTextureA, PrimitiveKind::Points, &vertex, 1, world, 0x80FF0000u, 3);
    batcher.add(kTextureA, PrimitiveKind::Points, &vertex, 1, kIdentity, 0xFF00FF00u, 0);
    ASSERT_EQ(batcher.stream().size(), 2u);
    const StreamVertex& moved = batcher.stream()[0];
    EXPECT_FLOAT_EQ(moved.x, 12.0f);
    EXPECT_FLOAT_EQ(moved.y, 26.0f);
    EXPECT_FLOAT_EQ(moved.z, 34.0f);
    EXPECT_FLOAT_EQ(moved.w, 3.0f);
    EXPECT_EQ(moved.colour, 0x80FF0000u);
    EXPECT_FLOAT_EQ(moved.u, 0.25f);
    EXPECT_FLOAT_EQ(moved.v, 0.75f);
    EXPECT_FLOAT_EQ(moved.layer, 3.0f);
    const StreamVertex& unmoved = batcher.stream()[1];
    EXPECT_FLOAT_EQ(unmoved.x, 1.0f);
    EXPECT_FLOAT_EQ(unmoved.w, 1.0f);
    EXPECT_EQ(unmoved.colour, 0xFF00FF00u) << "a new factor, yet the same run";
    EXPECT_FLOAT_EQ(unmoved.layer, 0.0f) << "another layer, yet the same run";
    EXPECT_EQ(batcher.runs().size(), 1u);

    batcher.clear();
    EXPECT_TRUE(batcher.empty());
    EXPECT_TRUE(batcher.stream().empty());
}

// A draw wholly outside the viewport changes no pixel and is left out; one
// that reaches into it, or lies outside by less than the margin (two pixels:
// filtering and the pixel-centre shift reach that far), is drawn, and so is
// one behind the eye, whose place on the screen is unknown.
// The screen here is 200 pixels across 200 units: a unit is a pixel.
TEST(DrawBatcherTest, ADrawWhollyOffTheScreenIsLeftOut)
{
    const struct Case {
        const char* name;
        float x, y;  // the quad's corner; it spans 3 units each way
        float w;     // of its vertices
        bool bDrawn;
    } cases[] = {
        {"in the middle", 0.0f, 0.0f, 1.0f, true},
        {"reaching in from the left", -102.0f, 0.0f, 1.0f, true},
        {"left of the screen", -110.0f, 0.0f, 1.0f, false},
        {"right of the screen", 110.0f, 0.0f, 1.0f, false},
        {"below the screen", 0.0f, -110.0f, 1.0f, false},
        {"above the screen", 0.0f, 110.0f, 1.0f, false},
        {"a pixel right of the screen, within the margin", 101.0f, 0.0f, 1.0f, true},
        {"three pixels right of the screen, beyond the margin", 103.0f, 0.0f, 1.0f, false},
        {"right of the screen, behind the eye", 110.0f, 0.0f, -1.0f, true},
    };
    const RenderVertex quad[4] = {{0, 0, 0, 0u, 0, 0}, {3, 0, 0, 0u, 1, 0}, {0, 3, 0, 0u, 0, 1}, {3, 3, 0, 0u, 1, 1}};
    for (const Case& c : cases) {
        DrawBatcher batcher;
        batcher.setView(kIdentity, kHundredUnitsEachWay, 200, 200);
        const float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, c.x, c.y, 0, c.w};
        batcher.add(kTextureA, PrimitiveKind::TriangleStrip, quad, 4, moved, 0xFFFFFFFF, 0);
        EXPECT_EQ(batcher.stream().size(), c.bDrawn ? 6u : 0u) << c.name;
        EXPECT_EQ(batcher.runs().size(), c.bDrawn ? 1u : 0u) << c.name;
    }
}
