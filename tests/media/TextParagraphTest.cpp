/*
 * Tests TextParagraph, which wraps UTF-16 text into TextLine children to fit a width. It breaks at
 * spaces, forces a break at each '|', and lists lines in reverse for a right-to-left language. The
 * tests also cover width, height and line spacing. linesOf joins each line's segment texts so
 * lines compare as plain strings. A line spacing of -1 makes the paragraph use the font height.
 */
#include "media/TextParagraph.h"

#include "media/FontQuad.h"
#include "media/TextLine.h"
#include "media/TextSegment.h"

#include "core/Utf8.h"
#include "support/FontFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every glyph 5 x 10 with one pixel of spacing: a letter takes 6 units, a
// space 4.
class TextParagraphTest : public testing::Test {
protected:
    TextParagraphTest() { fixture.loadUniformFont(font, {5, 10}); }

    static std::vector<std::u16string> linesOf(const TextParagraph& paragraph)
    {
        std::vector<std::u16string> lines;
        for (auto* line = static_cast<const TextLine*>(paragraph.getFirstChild()); line;
             line = static_cast<const TextLine*>(line->pNext)) {
            std::u16string text;
            for (auto* segment = static_cast<const TextSegment*>(line->getFirstChild()); segment;
                 segment = static_cast<const TextSegment*>(segment->pNext))
                text += segment->text;
            lines.push_back(text);
        }
        return lines;
    }

    FontFixture fixture;
    FontQuad font;
};

}  // namespace

TEST_F(TextParagraphTest, BreaksAtSpacesAndBarsToFitTheWidth)
{
    struct Case {
        std::u16string text;
        float width;
        std::vector<std::u16string> lines;
    };
    // "ab cd" measures 6 + 6 + 4 + 6 + 6 = 28, so 27 splits it and 28 keeps it whole. "ab" alone
    // is 12, and "ab cd ef" at 40 overflows 30. Two bars in a row leave an empty line between
    // them.
    const Case cases[] = {
        {u"ab cd", 100, {u"ab cd"}},
        // The first word fits, both do not.
        {u"ab cd", 12, {u"ab", u"cd"}},
        {u"ab cd", 27, {u"ab", u"cd"}},
        {u"ab cd", 28, {u"ab cd"}},
        // A bar breaks even where everything would fit.
        {u"ab|cd", 100, {u"ab", u"cd"}},
        {u"a||b", 100, {u"a", u"", u"b"}},
        // An over-long word stays whole on its own line.
        {u"abcdefgh", 10, {u"abcdefgh"}},
        {u"ab abcdefgh cd", 20, {u"ab", u"abcdefgh", u"cd"}},
        {u"ab cd ef gh", 30, {u"ab cd", u"ef gh"}},
        {u"ab cd|ef", 12, {u"ab", u"cd", u"ef"}},
    };
    for (const Case& c : cases) {
        const TextParagraph paragraph(&font, c.text, c.width, -1.0f);
        EXPECT_EQ(linesOf(paragraph), c.lines) << wideToUtf8(c.text) << " in " << c.width;
    }
}

TEST_F(TextParagraphTest, RightToLeftLinesStartFromTheEnd)
{
    FixtureLanguage hebrew(u"1255", u"No", u"RTL");
    struct Case {
        std::u16string text;
        float width;
        std::vector<std::u16string> lines;
    };
    // The same wrapping as left-to-right, but the last line comes first; a single line is
    // unchanged.
    const Case cases[] = {
        {u"ab cd", 12, {u"cd", u"ab"}},
        {u"ab cd", 100, {u"ab cd"}},
        {u"ab|cd", 100, {u"cd", u"ab"}},
        {u"ab cd ef gh", 30, {u"ef gh", u"ab cd"}},
        {u"abcdefgh ab", 20, {u"ab", u"abcdefgh"}},
    };
    for (const Case& c : cases) {
        const TextParagraph paragraph(&font, c.text, c.width, -1.0f);
        EXPECT_EQ(linesOf(paragraph), c.lines) << wideToUtf8(c.text) << " in " << c.width;
    }
}

TEST_F(TextParagraphTest, SizeIsTheWidestLineAndTheLinesSpacing)
{
    const TextParagraph paragraph(&font, u"abc|ab", 100, 24);
    // The widest line is "abc" at 3 x 6 = 18.
    EXPECT_EQ(paragraph.width, 18.0f);
    // Every line but the last takes the spacing, the last the font's height.
    EXPECT_EQ(paragraph.height, 24.0f + 10.0f);
    EXPECT_EQ(paragraph.lineSpacing, 24.0f);

    const TextParagraph single(&font, u"abc", 100, -1.0f);
    EXPECT_EQ(single.lineSpacing, 10.0f);
    EXPECT_EQ(single.height, 10.0f);

    // Empty text still makes one empty line, and its width and height are 0 despite the spacing of
    // 24.
    const TextParagraph empty(&font, u"", 100, 24);
    EXPECT_EQ(linesOf(empty), std::vector<std::u16string>{u""});
    EXPECT_EQ(empty.width, 0.0f);
    EXPECT_EQ(empty.height, 0.0f);
}

TEST_F(TextParagraphTest, TwoLinesOfATwentyUnitFontSpacedTwentyFourAreFortyFourHigh)
{
    FontQuad tall;
    fixture.loadUniformFont(tall, {5, 20});
    const TextParagraph paragraph(&tall, u"ab|cd", 100, 24);
    // One spacing of 24 for the first line plus the 20-unit font height for the last.
    EXPECT_EQ(paragraph.height, 44.0f);
}

TEST_F(TextParagraphTest, ColourCodesTakeNoRoomAndCarryIntoTheNextLine)
{
    // At width 12, "ab" fits and the code takes no room, so "cd" fits the next line alone. "ef"
    // wraps to a third line that still starts red.
    const TextParagraph paragraph(&font, u"ab \u001E{ff0000}cd ef", 12, -1.0f);
    ASSERT_EQ(paragraph.countChildren(), 3);
    auto* second = static_cast<const TextLine*>(paragraph.getFirstChild()->pNext);
    auto* third = static_cast<const TextLine*>(second->pNext);
    EXPECT_EQ(static_cast<const TextSegment*>(second->getFirstChild())->text, u"cd");
    EXPECT_EQ(static_cast<const TextSegment*>(third->getFirstChild())->colour, 0xFFFF0000u);
    // The first line ends before the code, so its colour stays the label colour.
    EXPECT_EQ(static_cast<const TextLine*>(paragraph.getFirstChild())->colourState, TextSegment::kLabelColour);
}
