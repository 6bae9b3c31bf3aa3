// The system font on the Debian fonts the game is installed with: "Arial" is
// Liberation Sans (the same metrics), sized by its cell as the old desktop
// sized it, and drawing never leaves the caller's buffer.

#include "platform/SystemFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::unique_ptr<SystemFont> debugFont()
{
    std::unique_ptr<SystemFont> font = SystemFont::open("Arial", 12);
    EXPECT_NE(font, nullptr);
    return font;
}

// The columns and rows that hold ink, as [first, last + 1).
struct InkBox {
    int left = 0, right = 0, top = 0, bottom = 0;
};

InkBox inkBox(const std::vector<uint8_t>& coverage, int width, int height)
{
    InkBox box{width, 0, height, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (coverage[size_t(y * width + x)]) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x + 1);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

}  // namespace

TEST(SystemFontTest, ArialIsLiberationSansWithACellOfTheAskedHeight)
{
    std::unique_ptr<SystemFont> font = debugFont();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->familyName(), "Liberation Sans");
    EXPECT_EQ(font->cellHeight(), 12);
    // 12 x 2048 / (1854 + 434) font units: an em of 11 pixels, 10 of them above the baseline.
    EXPECT_EQ(font->emPixels(), 11);
    EXPECT_EQ(font->ascent(), 10);

    const SystemFont::Extent hello = font->textExtent(u"Hello");
    EXPECT_EQ(hello.width, 24);
    EXPECT_EQ(hello.height, 12);
    EXPECT_EQ(font->textExtent(u"").width, 0);
}

TEST(SystemFontTest, CharWidthsOfKnownGlyphs)
{
    std::unique_ptr<SystemFont> font = debugFont();
    ASSERT_TRUE(font);
    struct Case {
        char16_t unit;
        int a, b, c;
    };
    const Case cases[] = {
        {u'H', 0, 8, 0},   // ink fills its advance
        {u'j', -1, 3, 0},  // the hook starts left of the pen
        {u'W', 0, 11, -1}, // the ink reaches past the advance
        {u'f', 0, 4, -1},
        {u'.', 1, 2, 0},
        {u' ', 0, 0, 3},   // no ink at all
    };
    for (const Case& c : cases) {
        const SystemFont::CharWidths widths = font->charWidths(c.unit);
        EXPECT_EQ(widths.a, c.a) << char(c.unit);
        EXPECT_EQ(widths.b, c.b) << char(c.unit);
        EXPECT_EQ(widths.c, c.c) << char(c.unit);
        EXPECT_EQ(font->textExtent(std::u16string(1, c.unit)).width, c.a + c.b + c.c) << char(c.unit);
    }
}

TEST(SystemFontTest, InkLiesWhereTheWidthsAndTheAscentSayAndNowhereElse)
{
    std::unique_ptr<SystemFont> font = debugFont();
    ASSERT_TRUE(font);
    constexpr int kWidth = 20;
    constexpr int kHeight = 14;
    constexpr int kPen = 5;
    for (char16_t unit : {u'H', u'j', u'W'}) {
        std::vector<uint8_t> coverage(kWidth * kHeight, 0);
        font->drawText(std::u16string(1, unit), kPen, 1, coverage.data(), kWidth, kHeight);
        const SystemFont::CharWidths widths = font->charWidths(unit);
        const InkBox box = inkBox(coverage, kWidth, kHeight);
        EXPECT_EQ(box.left, kPen + widths.a) << char(unit);
        EXPECT_EQ(box.right, kPen + widths.a + widths.b) << char(unit);
        EXPECT_GE(box.top, 1) << char(unit);
        EXPECT_LE(box.bottom, 1 + font->cellHeight()) << char(unit);
    }
    // A capital stands on the baseline: its last ink row is the one above it.
    std::vector<uint8_t> coverage(kWidth * kHeight, 0);
    font->drawText(u"H", 0, 0, coverage.data(), kWidth, kHeight);
    EXPECT_EQ(inkBox(coverage, kWidth, kHeight).bottom, font->ascent());
}

TEST(SystemFontTest, DrawingNeverWritesOutsideTheBuffer)
{
    std::unique_ptr<SystemFont> font = debugFont();
    ASSERT_TRUE(font);
    constexpr int kWidth = 6;
    constexpr int kHeight = 5;
    constexpr size_t kGuard = 64;
    struct Case {
        int x, y;
    };
    const Case cases[] = {{-3, -4}, {4, 2}, {-1000, 0}, {0, -1000}, {INT32_MAX - 2, 0}, {INT32_MIN, INT32_MIN}};
    for (const Case& c : cases) {
        std::vector<uint8_t> memory(kGuard + kWidth * kHeight + kGuard, 0xA5);
        std::fill(memory.begin() + kGuard, memory.end() - kGuard, 0);
        font->drawText(u"WjgW", c.x, c.y, memory.data() + kGuard, kWidth, kHeight);
        for (size_t i = 0; i < kGuard; ++i) {
            ASSERT_EQ(memory[i], 0xA5) << "before, at " << c.x << "," << c.y;
            ASSERT_EQ(memory[memory.size() - 1 - i], 0xA5) << "after, at " << c.x << "," << c.y;
        }
    }
}

TEST(SystemFontTest, FacesWithoutAMetricTwinFindAStandIn)
{
    // Impact is a heavy sans: the bold DejaVu Sans stands in.
    std::unique_ptr<SystemFont> impact = SystemFont::open("Impact", 19);
    ASSERT_TRUE(impact);
    EXPECT_EQ(impact->familyName(), "DejaVu Sans");
    EXPECT_NE(impact->filePath().find("DejaVuSans-Bold"), std::string::npos) << impact->filePath();
    EXPECT_EQ(impact->cellHeight(), 19);

    // A name no system knows still gives a face; a pattern's syntax in a name is only text.
    for (const char* name : {"No Such Face Anywhere", "Arial:weight=200:slant=100", ""})
        EXPECT_NE(SystemFont::open(name, 12), nullptr) << name;
}

TEST(SystemFontTest, ACellOfNoHeightIsRefused)
{
    EXPECT_EQ(SystemFont::open("Arial", 0), nullptr);
    EXPECT_EQ(SystemFont::open("Arial", -12), nullptr);
}

TEST(SystemFontTest, UnitsTheFaceLacksStillAdvance)
{
    std::unique_ptr<SystemFont> font = debugFont();
    ASSERT_TRUE(font);
    // A lone surrogate and a private-use unit draw the face's missing-glyph box.
    for (char16_t unit : {char16_t(0xD800), char16_t(0xE123)})
        EXPECT_GT(font->textExtent(std::u16string(1, unit)).width, 0);
}

// The face that stands in for Impact has no Japanese or Korean letters; a
// greeting in those languages still reads: each letter the face lacks comes
// from an installed face that has it, not as the face's missing-glyph box.
TEST(SystemFontTest, LettersTheFaceLacksComeFromAnInstalledFaceThatHasThem)
{
    std::unique_ptr<SystemFont> font = SystemFont::open("Impact", 24);
    ASSERT_TRUE(font);
    const struct {
        const char* language;
        char16_t first;
        char16_t second;
    } pairs[] = {{"Japanese", u'\u3053', u'\u3093'}, {"Korean", u'\uC548', u'\uB155'}};
    constexpr int kWidth = 64, kHeight = 32;
    auto drawn = [&](char16_t letter) {
        std::vector<uint8_t> coverage(size_t(kWidth * kHeight), 0);
        font->drawText(std::u16string(1, letter), 4, 2, coverage.data(), kWidth, kHeight);
        return coverage;
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.language);
        const std::vector<uint8_t> first = drawn(pair.first);
        const InkBox ink = inkBox(first, kWidth, kHeight);
        EXPECT_LT(ink.left, ink.right) << "no ink";
        EXPECT_NE(first, drawn(pair.second)) << "two letters drawn alike: the missing-glyph box";
    }
}
