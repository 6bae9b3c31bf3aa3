/*
 * Tests TextLine, which splits UTF-16 text at colour codes (U+001E followed by a braced hex value)
 * into TextSegment children. Its colourState holds the colour in force at the line's end.
 * segmentsOf walks the child list through pNext so whole segment lists compare at once. The tests
 * also cover line width and the static readColourCode parser.
 */
#include "media/TextLine.h"

#include "media/FontQuad.h"
#include "media/TextSegment.h"

#include "support/FontFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct Segment {
    std::u16string text;
    uint32_t colour;
    bool operator==(const Segment&) const = default;
};

// Lets gtest print a Segment in failure messages; each char16_t is narrowed to char, which suits
// the ASCII test text.
void PrintTo(const Segment& segment, std::ostream* out)
{
    *out << '"' << std::string(segment.text.begin(), segment.text.end()) << "\" " << std::hex << segment.colour;
}

// Every glyph 5 x 10 with one pixel of spacing.
class TextLineTest : public testing::Test {
protected:
    TextLineTest() { fixture.loadUniformFont(font, {5, 10}); }

    static std::vector<Segment> segmentsOf(const TextLine& line)
    {
        std::vector<Segment> segments;
        for (auto* segment = static_cast<const TextSegment*>(line.getFirstChild()); segment;
             segment = static_cast<const TextSegment*>(segment->pNext))
            segments.push_back({segment->text, segment->colour});
        return segments;
    }

    FontFixture fixture;
    FontQuad font;
};

constexpr uint32_t kLabel = TextSegment::kLabelColour;

}  // namespace

TEST_F(TextLineTest, ColourCodesSplitTheLineIntoSegments)
{
    struct Case {
        std::u16string text;
        uint32_t start;
        std::vector<Segment> segments;
        uint32_t end;
    };
    // An empty string still yields one empty segment, while a line holding only U+001E yields
    // none. An unreadable code changes no colour but still ends the current segment.
    const Case cases[] = {
        {u"abcd", kLabel, {{u"abcd", kLabel}}, kLabel},
        {u"", 0xFF00FF00, {{u"", 0xFF00FF00}}, 0xFF00FF00},
        {u"ab\u001E{ff0000}cd", kLabel, {{u"ab", kLabel}, {u"cd", 0xFFFF0000}}, 0xFFFF0000},
        // {000001} gives back the label's colour.
        {u"\u001E{00ff00}ab\u001E{000001}cd", kLabel, {{u"ab", 0xFF00FF00}, {u"cd", kLabel}}, kLabel},
        // The colour in force where the line starts.
        {u"ab", 0xFF0000FF, {{u"ab", 0xFF0000FF}}, 0xFF0000FF},
        {u"ab\u001E{ABCDEF}", kLabel, {{u"ab", kLabel}}, 0xFFABCDEF},
        // Codes that cannot be read are skipped and change nothing.
        {u"ab\u001E{zzzzzz}cd", kLabel, {{u"ab", kLabel}, {u"cd", kLabel}}, kLabel},
        {u"ab\u001Exff0000}cd", kLabel, {{u"ab", kLabel}, {u"cd", kLabel}}, kLabel},
        {u"ab\u001E{ff00", kLabel, {{u"ab", kLabel}}, kLabel},
        {u"\u001E", 0xFF123456, {}, 0xFF123456},
        // A code of fewer digits is read as far as it goes.
        {u"\u001E{12}xyzab", kLabel, {{u"b", 0xFF000012}}, 0xFF000012},
    };
    for (const Case& c : cases) {
        const TextLine line(&font, c.start, c.text);
        EXPECT_EQ(segmentsOf(line), c.segments) << std::string(c.text.begin(), c.text.end());
        // The end colour is what a following line starts with, so a code with no text after it
        // still counts.
        EXPECT_EQ(line.colourState, c.end) << std::string(c.text.begin(), c.text.end());
    }
}

TEST_F(TextLineTest, WidthIsTheSumOfItsSegments)
{
    const TextLine line(&font, kLabel, u"ab\u001E{ff0000}cd e");
    // "ab" 12, "cd e" 6 + 6 + 4 + 6, each with its trailing spacing.
    EXPECT_EQ(line.width, 12.0f + 22.0f);
    // The colour code adds no width: "ab" alone is 12, and the line's 34 is just 12 + 22.
    EXPECT_EQ(static_cast<const TextSegment*>(line.getFirstChild())->width, 12.0f);
}

TEST_F(TextLineTest, ReadsBraceAndHexDigits)
{
    struct Case {
        std::u16string code;
        std::optional<uint32_t> colour;
    };
    // The results show nullopt without a leading brace, without any digits, or on input too short.
    // {000001} maps to the label colour rather than near-black, and {000000} is opaque black.
    const Case cases[] = {
        {u"{ff0000}", 0xFFFF0000}, {u"{000001}", kLabel},  {u"{000000}", 0xFF000000},
        {u"{1234567", 0xFF234567}, {u"{}aaaaaa", std::nullopt}, {u"ff0000}}", std::nullopt},
        {u"{ff00", std::nullopt},  {u"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextLine::readColourCode(c.code), c.colour) << std::string(c.code.begin(), c.code.end());
}
