// The system font: its cell metrics, its measuring with the overhang margins,
// where the alignment flags put a drawn text, and the lines it leaves in its
// glyph cache.

#include "media/FontGDI.h"

#include "media/DeviceTransforms.h"
#include "media/FontCache.h"
#include "media/FontCacheEntry.h"
#include "media/MemoryImageFile.h"
#include "media/Quad.h"
#include "media/TextAlignment.h"
#include "media/Texture.h"
#include "support/FontPackages.h"
#include "support/TestGraphics.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Every test in this fixture is skipped, with the returned text as its message, whenever
// fontPackagesDiffer gives a reason; the cases below compare exact pixel counts.
class FontGDITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> why = fontPackagesDiffer())
            GTEST_SKIP() << *why;
    }

    TestGraphics<> graphics;
    // A 12-pixel Arial at unit scale, shared by the measuring, alignment and cache tests; its raw
    // height of 12 and the 26-pixel width of Hello are what their numbers are built from.
    FontGDI font{12, Vec3{1.0f, 1.0f, 1.0f}, u"Arial"};

    // Where the top-left corner of the last drawn quad landed.
    Vec3 lastDrawnCorner(const FontCacheEntry& line) const
    {
        // Vertex 0 of the line's quad is read as its top-left corner and passed through the
        // current world transform, so the result reflects the most recent drawText of that line.
        const Vertex& corner = line.pQuad->vertexBuffer.vertices[0];
        return DeviceTransforms::world().transformCoord(Vec3{corner.x, corner.y, corner.z});
    }
};

}  // namespace

TEST_F(FontGDITest, CellMetricsComeFromTheHeightAndTheScale)
{
    struct Case {
        int32_t height;
        Vec3 scale;
        int32_t raw, baseline, uppercase, lowercase;
        const char16_t* cacheName;
    };
    // Raw metrics are the height divided by the vertical scale, so a y scale of 0.5 doubles 12 to
    // 24 and the lines to 19, 4 and 8, while the x scale leaves them alone; the cache name keeps
    // the requested height, Arial12px even for 24 raw pixels.
    const Case cases[] = {
        {12, {1.0f, 1.0f, 1.0f}, 12, 9, 2, 4, u"Arial12px"},  // the debug font
        {12, {0.75f, 1.0f, 1.0f}, 12, 9, 2, 4, u"Arial12px"},
        {12, {1.0f, 0.5f, 1.0f}, 24, 19, 4, 8, u"Arial12px"},
        {19, {0.75f, 1.0f, 1.0f}, 19, 15, 3, 6, u"Arial19px"},
    };
    for (const Case& c : cases) {
        FontGDI made(c.height, c.scale, u"Arial");
        EXPECT_EQ(made.heightPixels, c.height);
        EXPECT_EQ(made.fontHeightRaw, c.raw);
        EXPECT_EQ(made.fontBaselineRaw, c.baseline);
        EXPECT_EQ(made.fontUppercaseLineRaw, c.uppercase);
        EXPECT_EQ(made.fontLowercaseLineRaw, c.lowercase);
        // The cache line height is one pixel more than the raw height: 13 for 12, 25 for 24.
        EXPECT_EQ(made.pCache->lineHeight, c.raw + 1);
        EXPECT_EQ(made.pCache->name, c.cacheName);
        EXPECT_TRUE(made.pCache->bClearWhite);
    }
}

TEST_F(FontGDITest, MeasuresAdvancesPlusMarginsWidenedByOverhangs)
{
    struct Case {
        std::u16string text;
        int32_t width, left, right;
    };
    // The width is the left margin, the advances and the right margin: 1 + 24 + 1 = 26 for Hello,
    // 2 + 8 + 1 = 11 for jo and 1 + 9 + 2 = 12 for of.
    const Case cases[] = {
        {u"Hello", 26, 1, 1},  // 24 of advances
        {u"jo", 2 + 8 + 1, 2, 1},  // j's hook starts a pixel left of its pen
        {u"of", 1 + 9 + 2, 1, 2},  // f's arm reaches a pixel past its advance
    };
    for (const Case& c : cases) {
        // Both margins start at -1 so that a call which leaves them unwritten fails the
        // comparison.
        int32_t left = -1;
        int32_t right = -1;
        const IntPoint size = font.measureRaw(c.text, &left, &right);
        EXPECT_EQ(size.x, c.width) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(size.y, 12);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
    // An empty text, measured without margin pointers, has no width but still the full cell
    // height.
    const IntPoint empty = font.measureRaw(u"");
    EXPECT_EQ(empty.x, 0);
    EXPECT_EQ(empty.y, 12);
}

TEST_F(FontGDITest, DesignSizeIsTheRawSizeScaled)
{
    FontGDI narrow(12, Vec3{0.75f, 1.0f, 1.0f}, u"Arial");
    const Vec3 size = narrow.measureText(u"Hello");
    // Only x carries the 0.75 scale: 26 raw pixels become 19.5 design units while the height stays
    // 12.
    EXPECT_FLOAT_EQ(size.x, 26 * 0.75f);
    EXPECT_FLOAT_EQ(size.y, 12.0f);
}

TEST_F(FontGDITest, AFaceNameOf31UnitsIsRefused)
{
    // Thirty units are accepted; one more ends the process with exit code 255 and an assertion
    // naming LF_FACESIZE - 1, which is 31 for the GDI face-name buffer of 32.
    const std::u16string longest(30, u'A');
    FontGDI accepted(12, Vec3{1.0f, 1.0f, 1.0f}, longest);
    EXPECT_EXIT(FontGDI(12, Vec3{1.0f, 1.0f, 1.0f}, longest + u"A"), testing::ExitedWithCode(255),
                "fontName\\.length\\(\\)<LF_FACESIZE-1");
}

TEST_F(FontGDITest, AlignmentFlagsPlaceTheTextsTopLeftCorner)
{
    const Vec3 at{100.0f, 50.0f, 0.0f};
    const float width = float(font.measureRaw(u"Hello").x);  // 26
    struct Case {
        int32_t flags;
        float x, y;
    };
    // Horizontal flags add up: CENTER takes half the width, 13, and RIGHT the whole 26, so both
    // give 100 - 26 - 13 = 61. Vertically VCENTER moves by half the height, 6, BOTTOM by 12,
    // BASELINE by 9, and CAPITALS_VCENTER by (2 + 9) / 2, which integer division makes 5.
    const Case cases[] = {
        {0, 100, 50},
        {TextAlignment::RIGHT, 100 - width, 50},
        {TextAlignment::CENTER, 100 - 13, 50},
        {TextAlignment::CENTER | TextAlignment::RIGHT, 100 - width - 13, 50},
        {TextAlignment::VCENTER, 100, 50 + 6},
        {TextAlignment::BOTTOM, 100, 50 + 12},
        {TextAlignment::CAPITALS_VCENTER, 100, 50 + (2 + 9) / 2},
        {TextAlignment::BASELINE, 100, 50 + 9},
        {TextAlignment::RIGHT | TextAlignment::BOTTOM, 100 - width, 50 + 12},
    };
    for (const Case& c : cases) {
        // The same text is drawn again for every flag set, so findText returns the one cached line
        // each time and its corner shows the placement of this draw.
        font.drawText(at, 0xFFFFFFFF, c.flags, u"Hello");
        const FontCacheEntry* line = font.pCache->findText(u"Hello");
        ASSERT_NE(line, nullptr);
        const Vec3 corner = lastDrawnCorner(*line);
        EXPECT_FLOAT_EQ(corner.x, c.x) << "flags " << c.flags;
        EXPECT_FLOAT_EQ(corner.y, c.y) << "flags " << c.flags;
    }
}

TEST_F(FontGDITest, ALineIsRenderedOnceIntoItsCacheLineAndUploaded)
{
    font.drawText(Vec3{}, 0xFF00FF00, 0, u"Hello");
    FontCacheEntry* line = font.pCache->findText(u"Hello");
    ASSERT_NE(line, nullptr);
    // getCacheEntry finds the line already rendered rather than making another, and the 26-pixel
    // text fits in a single line, so pNext is null.
    EXPECT_EQ(font.getCacheEntry(u"Hello"), line);
    EXPECT_EQ(line->pNext, nullptr);
    EXPECT_FLOAT_EQ(line->pQuad->width, 26.0f);
    EXPECT_FLOAT_EQ(line->pQuad->height, 12.0f);

    // White texels whose alpha is the ink; the margin columns stay clear.
    Texture& texture = *line->pQuad->pTexture;
    const MemoryImageFile& image = *texture.getSavedSourceData();
    const IntRect& bounds = line->cacheBounds;
    int inked = 0;
    // Every texel of the line keeps full white in its colour bits; at least one must carry nonzero
    // alpha, so a line left all clear fails.
    for (int y = bounds.top; y < bounds.top + 12; ++y) {
        EXPECT_EQ(image.row(y)[bounds.left + 1] >> 24, 0u) << "left margin, row " << y;
        EXPECT_EQ(image.row(y)[bounds.left + 26] >> 24, 0u) << "right margin, row " << y;
        for (int x = bounds.left; x < bounds.right; ++x) {
            EXPECT_EQ(image.row(y)[x] & 0x00FFFFFFu, 0x00FFFFFFu);
            inked += (image.row(y)[x] >> 24) != 0;
        }
    }
    EXPECT_GT(inked, 0);
    // What the device holds is what the cache drew.
    const auto& uploaded = graphics.device.textures.at(texture.dxTexture);
    for (int y = bounds.top; y < bounds.bottom; ++y)
        for (int x = bounds.left; x < bounds.right; ++x)
            ASSERT_EQ(uploaded.pixels[size_t(y * uploaded.width + x)], image.row(y)[x]) << x << "," << y;
}

TEST_F(FontGDITest, LongLinesSpanSeveralCacheLinesAndStopAtTheWidestRenderedLine)
{
    // At 8 pixels per H plus two margin pixels, 80 of them make 642 pixels over three cache lines,
    // while 600 make 4802 and are cut at kWidestRenderedLine over 17 lines.
    const std::u16string wide(80, u'H');  // 80 x 8 + 2 = 642 pixels
    const std::u16string tooWide(600, u'H');  // 4802 pixels
    struct Case {
        const std::u16string* text;
        int lines;
        float width;
    };
    const Case cases[] = {{&wide, 3, 642.0f}, {&tooWide, 17, float(FontGDI::kWidestRenderedLine)}};
    for (const Case& c : cases) {
        FontCacheEntry* first = font.getCacheEntry(*c.text);
        ASSERT_NE(first, nullptr);
        int lines = 0;
        float width = 0.0f;
        for (FontCacheEntry* line = first; line; line = line->pNext) {
            // Only the first line of a chain is flagged primary, and the widths of all its lines
            // add up to the rendered width.
            EXPECT_EQ(line->bPrimaryLine, line == first);
            ++lines;
            width += line->pQuad->width;
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_FLOAT_EQ(width, c.width);
    }
}

TEST_F(FontGDITest, AnEmptyTextDrawsNothing)
{
    // Cleared first so only this draw's calls are checked; rfind at position 0 tests whether a
    // call name starts with draw.
    graphics.device.calls.clear();
    font.drawText(Vec3{}, 0xFFFFFFFF, 0, u"");
    for (const std::string& call : graphics.device.calls)
        EXPECT_NE(call.rfind("draw", 0), 0u) << call;
    EXPECT_EQ(font.getCacheEntry(u""), nullptr);
}

// A scaled text stands where its renderable stands, and its cache lines meet
// without a seam: every line starts where the one before ends, in design units.
TEST_F(FontGDITest, AScaledTextKeepsItsPlaceAndItsLinesMeet)
{
    FontGDI narrow(12, Vec3{0.75f, 1.0f, 1.0f}, u"Arial");
    // Forty H at 8 pixels plus 2 margins is 322 raw pixels; the first cache line takes 254 and the
    // second 68. CENTER moves by half of 322, 161, and every offset is scaled by 0.75 into design
    // units.
    const std::u16string text(40, u'H');  // 322 raw pixels: lines of 254 and 68
    const float width = float(narrow.measureRaw(text).x);
    ASSERT_EQ(width, 322.0f);
    struct Case {
        int32_t flags;
        float firstLineX;
    };
    const Case cases[] = {{0, 100.0f}, {TextAlignment::RIGHT, 100.0f - 0.75f * width},
                          {TextAlignment::CENTER, 100.0f - 0.75f * 161}};
    for (const Case& c : cases) {
        narrow.drawText(Vec3{100.0f, 50.0f, 0.0f}, 0xFFFFFFFF, c.flags, text);
        const FontCacheEntry* first = narrow.pCache->findText(text);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(first->pNext, nullptr);
        // The second line starts 0.75 x 254 = 190.5 to the right of the first, wherever the
        // alignment put the first.
        const Vec3 corner = lastDrawnCorner(*first->pNext);
        EXPECT_FLOAT_EQ(corner.x, c.firstLineX + 0.75f * 254) << "flags " << c.flags;
        EXPECT_FLOAT_EQ(corner.y, 50.0f) << "flags " << c.flags;
        // The line's far edge is 0.75 of its width away.
        const Vertex& farCorner = first->pNext->pQuad->vertexBuffer.vertices[1];
        EXPECT_FLOAT_EQ(DeviceTransforms::world().transformCoord(Vec3{farCorner.x, farCorner.y, 0.0f}).x,
                        c.firstLineX + 0.75f * width);
    }
}
