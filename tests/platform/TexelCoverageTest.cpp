#include "platform/TexelCoverage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 64;

// A kSize x kSize image, transparent but for the texels where visible says.
template <typename Visible>
std::vector<uint32_t> imageWhere(Visible visible)
{
    std::vector<uint32_t> pixels(size_t(kSize) * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            pixels[size_t(y) * kSize + size_t(x)] = visible(x, y) ? 0x80FFFFFFu : 0x00FFFFFFu;
    return pixels;
}

// A quad as a strip: corners (left, top), (right, top), (left, bottom),
// (right, bottom) showing the texture coordinates u0..u1 x v0..v1.
std::vector<RenderVertex> strip(float left, float top, float right, float bottom, float u0, float v0, float u1,
                                float v1)
{
    return {{left, top, 0, 0, u0, v0}, {right, top, 0, 0, u1, v0}, {left, bottom, 0, 0, u0, v1},
            {right, bottom, 0, 0, u1, v1}};
}

// The (u, v) the triangles give to the point (x, y), false when none covers it.
bool coordinatesAt(const std::vector<RenderVertex>& triangles, float x, float y, float& u, float& v)
{
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const RenderVertex &a = triangles[i], &b = triangles[i + 1], &c = triangles[i + 2];
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (area == 0.0f)
            continue;
        const float wb = ((x - a.x) * (c.y - a.y) - (c.x - a.x) * (y - a.y)) / area;
        const float wc = ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y)) / area;
        const float wa = 1.0f - wb - wc;
        if (wa < -1e-5f || wb < -1e-5f || wc < -1e-5f)
            continue;
        u = wa * a.u + wb * b.u + wc * c.u;
        v = wa * a.v + wb * b.v + wc * c.v;
        return true;
    }
    return false;
}

// Whether filtering at (u, v) reads a texel with alpha: the four around it,
// the texture repeating.
bool readsVisible(const std::vector<uint32_t>& image, float u, float v)
{
    const int x0 = int(std::floor(u * kSize - 0.5f)), y0 = int(std::floor(v * kSize - 0.5f));
    for (int y = y0; y <= y0 + 1; ++y)
        for (int x = x0; x <= x0 + 1; ++x) {
            const int wx = ((x % kSize) + kSize) % kSize, wy = ((y % kSize) + kSize) % kSize;
            if (image[size_t(wy) * kSize + size_t(wx)] >> 24)
                return true;
        }
    return false;
}

}  // namespace

// A quad is cut to bands that keep every point whose filtered texel has any
// alpha (the texture repeating), and leave out at least the share of the
// quad the case names. The quad is 1.5 units a texel, so that points fall
// between texels.
TEST(TexelCoverageTest, BandsKeepEveryPointThatShowsSomethingAndLeaveTheRest)
{
    const struct Case {
        const char* name;
        bool (*visible)(int x, int y);
        float u0, v0, u1, v1;
        double leastLeftOut;  // share of the quad's area
    } cases[] = {
        {"a disc in the middle", [](int x, int y) { return (x - 32) * (x - 32) + (y - 32) * (y - 32) < 100; },
         0.0f, 0.0f, 1.0f, 1.0f, 0.6},
        {"one frame of a sheet, its neighbour's edge a texel beyond it",
         [](int x, int y) { return (x >= 8 && x < 20 && y >= 10 && y < 20) || x == 33; }, 0.0f, 0.0f, 0.5f, 0.5f,
         0.5},
        {"the only visible column across the repeat's edge",
         [](int x, int) { return x == kSize - 1; }, 0.0f, 0.0f, 0.5f, 1.0f, 0.8},
        {"mirrored: coordinates running backwards", [](int x, int y) { return x > 40 && y < 12; }, 1.0f, 1.0f,
         0.0f, 0.0f, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint32_t> image = imageWhere(c.visible);
        TexelCoverage coverage(kSize, kSize);
        coverage.upload(0, 0, kSize, kSize, image.data(), kSize);
        const float width = 1.5f * kSize * std::fabs(c.u1 - c.u0), height = 1.5f * kSize * std::fabs(c.v1 - c.v0);
        const std::vector<RenderVertex> quad = strip(0, 0, width, height, c.u0, c.v0, c.u1, c.v1);
        std::vector<RenderVertex> bands;
        ASSERT_EQ(coverage.trimQuad(PrimitiveKind::TriangleStrip, quad.data(), 4, bands),
                  TexelCoverage::Trim::Trimmed);
        int kept = 0, all = 0;
        for (float y = 0.25f; y < height; y += 0.5f)
            for (float x = 0.25f; x < width; x += 0.5f) {
                ++all;
                const float u = c.u0 + (c.u1 - c.u0) * x / width, v = c.v0 + (c.v1 - c.v0) * y / height;
                float bandU = 0, bandV = 0;
                if (!coordinatesAt(bands, x, y, bandU, bandV)) {
                    ASSERT_FALSE(readsVisible(image, u, v)) << "left out a point that shows something at " << x
                                                            << ", " << y;
                    continue;
                }
                ++kept;
                EXPECT_NEAR(bandU, u, 1e-5f);
                EXPECT_NEAR(bandV, v, 1e-5f);
            }
        EXPECT_LE(kept, all * (1.0 - c.leastLeftOut)) << kept << " of " << all << " points kept";
    }
}

// Quads that cannot be cut, or need not be: drawn as they are or not at all.
TEST(TexelCoverageTest, QuadsThatAreNotCutAndQuadsThatShowNothing)
{
    const std::vector<uint32_t> blob = imageWhere([](int x, int y) { return x > 20 && x < 30 && y > 20 && y < 30; });
    const std::vector<uint32_t> opaque = imageWhere([](int, int) { return true; });
    const std::vector<uint32_t> clear = imageWhere([](int, int) { return false; });
    const std::vector<RenderVertex> upright = strip(0, 0, 64, 64, 0, 0, 1, 1);
    // The texture turned a quarter within the quad: u runs down, v across.
    const std::vector<RenderVertex> turned = {
        {0, 0, 0, 0, 0, 0}, {64, 0, 0, 0, 0, 1}, {0, 64, 0, 0, 1, 0}, {64, 64, 0, 0, 1, 1}};
    const std::vector<RenderVertex> skewedTexture = {
        {0, 0, 0, 0, 0, 0}, {64, 0, 0, 0, 1, 0.5f}, {0, 64, 0, 0, 0, 1}, {64, 64, 0, 0, 1, 1.5f}};
    const std::vector<RenderVertex> notParallelogram = {
        {0, 0, 0, 0, 0, 0}, {64, 0, 0, 0, 1, 0}, {0, 64, 0, 0, 0, 1}, {90, 70, 0, 0, 1, 1}};
    // A fan goes round its corners: (0, 0), (1, 0), (1, 1), (0, 1).
    const std::vector<RenderVertex> fan = {upright[0], upright[1], upright[3], upright[2]};
    const struct Case {
        const char* name;
        const std::vector<uint32_t>* image;  // null: nothing uploaded
        PrimitiveKind kind;
        const std::vector<RenderVertex>* quad;
        TexelCoverage::Trim expected;
    } cases[] = {
        {"a blob in a strip", &blob, PrimitiveKind::TriangleStrip, &upright, TexelCoverage::Trim::Trimmed},
        {"a blob in a fan", &blob, PrimitiveKind::TriangleFan, &fan, TexelCoverage::Trim::Trimmed},
        {"a blob, the texture turned", &blob, PrimitiveKind::TriangleStrip, &turned, TexelCoverage::Trim::Trimmed},
        {"nothing to take away", &opaque, PrimitiveKind::TriangleStrip, &upright, TexelCoverage::Trim::Unchanged},
        {"pixels never uploaded may show anything", nullptr, PrimitiveKind::TriangleStrip, &upright,
         TexelCoverage::Trim::Unchanged},
        {"all transparent", &clear, PrimitiveKind::TriangleStrip, &upright, TexelCoverage::Trim::Nothing},
        {"texture coordinates across the axes", &blob, PrimitiveKind::TriangleStrip, &skewedTexture,
         TexelCoverage::Trim::Unchanged},
        {"corners off a parallelogram", &blob, PrimitiveKind::TriangleStrip, &notParallelogram,
         TexelCoverage::Trim::Unchanged},
        {"two triangles, not a strip", &blob, PrimitiveKind::Triangles, &upright, TexelCoverage::Trim::Unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TexelCoverage coverage(kSize, kSize);
        if (c.image)
            coverage.upload(0, 0, kSize, kSize, c.image->data(), kSize);
        std::vector<RenderVertex> bands;
        EXPECT_EQ(coverage.trimQuad(c.kind, c.quad->data(), 4, bands), c.expected);
    }
    // The strip and the fan of one quad are cut alike.
    TexelCoverage coverage(kSize, kSize);
    coverage.upload(0, 0, kSize, kSize, blob.data(), kSize);
    std::vector<RenderVertex> fromStrip, fromFan;
    coverage.trimQuad(PrimitiveKind::TriangleStrip, upright.data(), 4, fromStrip);
    coverage.trimQuad(PrimitiveKind::TriangleFan, fan.data(), 4, fromFan);
    ASSERT_EQ(fromStrip.size(), fromFan.size());
    for (size_t i = 0; i < fromStrip.size(); ++i) {
        EXPECT_EQ(fromStrip[i].x, fromFan[i].x);
        EXPECT_EQ(fromStrip[i].y, fromFan[i].y);
    }
}

// An upload over part of the texture replaces what is known of those texels
// only: a transparent patch over a visible texel hides it, a visible one
// shows, and the texels beside keep what they were.
TEST(TexelCoverageTest, UploadsReplaceOnlyTheTexelsTheyCover)
{
    TexelCoverage coverage(kSize, kSize);
    const std::vector<uint32_t> clear = imageWhere([](int, int) { return false; });
    coverage.upload(0, 0, kSize, kSize, clear.data(), kSize);
    const std::vector<RenderVertex> quad = strip(0, 0, 64, 64, 0, 0, 1, 1);
    std::vector<RenderVertex> bands;
    ASSERT_EQ(coverage.trimQuad(PrimitiveKind::TriangleStrip, quad.data(), 4, bands), TexelCoverage::Trim::Nothing);

    // One visible texel at (40, 50), uploaded in a 3 x 3 patch of a wider
    // source (pitch 10).
    std::vector<uint32_t> patch(30, 0);
    patch[size_t(1) * 10 + 1] = 0x01000000u;
    coverage.upload(39, 49, 3, 3, patch.data(), 10);
    ASSERT_EQ(coverage.trimQuad(PrimitiveKind::TriangleStrip, quad.data(), 4, bands), TexelCoverage::Trim::Trimmed);
    float u = 0, v = 0;
    EXPECT_TRUE(coordinatesAt(bands, 40.5f, 50.5f, u, v));
    EXPECT_FALSE(coordinatesAt(bands, 10.5f, 10.5f, u, v));

    // A transparent texel over it elsewhere in the patch leaves it shown;
    // over it, hides it.
    const uint32_t transparent = 0;
    coverage.upload(41, 50, 1, 1, &transparent, 1);
    EXPECT_EQ(coverage.trimQuad(PrimitiveKind::TriangleStrip, quad.data(), 4, bands), TexelCoverage::Trim::Trimmed);
    coverage.upload(40, 50, 1, 1, &transparent, 1);
    EXPECT_EQ(coverage.trimQuad(PrimitiveKind::TriangleStrip, quad.data(), 4, bands), TexelCoverage::Trim::Nothing);
}
