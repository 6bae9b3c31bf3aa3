#include "core/WideString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

TEST(WideStringTest, ReplaceAllReplacesEachHitOnceFromTheLeft)
{
    struct Case {
        std::u16string_view text, pattern, replacement, expected;
    };
    const std::vector<Case> cases = {
        {u"%s(): %s", u"%s", u"%ls", u"%ls(): %ls"},
        {u"aaa", u"a", u"aa", u"aaaaaa"},
        {u"aaaa", u"aa", u"a", u"aa"},
        {u"aaa", u"aa", u"b", u"ba"},
        {u"abab", u"ab", u"", u""},
        {u"abc", u"", u"x", u"abc"},
        {u"", u"a", u"b", u""},
        {u"abc", u"abcd", u"x", u"abc"},
        {u"h\u00e9llo", u"\u00e9", u"e", u"hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(c.text)));
        EXPECT_EQ(replaceAll(c.text, c.pattern, c.replacement), c.expected);
    }
}

TEST(WideStringTest, ToUpperCaseChangesOnlyAsciiLetters)
{
    std::u16string text = u"abcxyz ABC \u00e9\u00df 09 `{@[ \u0101";
    toUpperCase(text);
    EXPECT_EQ(text, u"ABCXYZ ABC \u00e9\u00df 09 `{@[ \u0101");
}

TEST(WideStringTest, TrimWhitespaceCutsBlanksTabsAndLineEnds)
{
    const std::vector<std::pair<std::u16string, std::u16string>> cases = {
        {u" \t\r\nfoo bar \t\r\n", u"foo bar"},
        {u" \t\r\n ", u""},
        {u"", u""},
        {u"x", u"x"},
        {u"\vx\f", u"\vx\f"},
        {u"\u00a0x\u3000", u"\u00a0x\u3000"},
    };
    for (auto [text, expected] : cases) {
        trimWhitespace(text);
        EXPECT_EQ(text, expected);
    }
}

// What a stranger's text loses where it enters (a name, a chat line), and
// how the log writes it on one line: controls, DEL, C1 and every mark that
// turns the text's direction; letters next to them, the icons' neighbours
// above U+001F and the replacement character stay.
TEST(WideStringTest, ControlsAndDirectionMarksAreTakenOutOrWrittenOut)
{
    struct Case {
        std::u16string_view text, without, writtenOut;
    };
    const std::vector<Case> cases = {
        {u"plain name", u"plain name", u"plain name"},
        {u"a\r\nb", u"ab", u"a\\x0d\\x0ab"},
        {u"\x1b[31mred\a\b", u"[31mred", u"\\x1b[31mred\\x07\\x08"},
        {u"tab\there", u"tabhere", u"tab\there"},
        {u"del\x7f c1\x80\x9f ok\xa0", u"del c1 ok\xa0", u"del\\x7f c1\\x80\\x9f ok\xa0"},
        {u"\u202eexe.txt\u202c", u"exe.txt", u"\\u202eexe.txt\\u202c"},
        {u"\u2066\u2069\u200e\u200f\u061c\u202a", u"", u"\\u2066\\u2069\\u200e\\u200f\\u061c\\u202a"},
        {u"\u2065\u2070\u200d\u202f\ufffd", u"\u2065\u2070\u200d\u202f\ufffd", u"\u2065\u2070\u200d\u202f\ufffd"},
        {std::u16string_view(u"a\0b", 3), u"ab", u"a\\x00b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(c.text)));
        EXPECT_EQ(withoutControls(c.text), c.without);
        EXPECT_EQ(withControlsWrittenOut(c.text), c.writtenOut);
    }
}

TEST(WideStringTest, ExtractFileNameTakesThePartAfterTheLastSeparator)
{
    const std::vector<std::pair<std::u16string_view, std::u16string_view>> cases = {
        {u"C:\\games\\qz7/data\\file.txt", u"file.txt"},
        {u"src\\engine/Utf8.cpp", u"Utf8.cpp"},
        {u"file", u"file"},
        {u"dir/", u""},
        {u"/x", u"x"},
        {u"", u""},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(extractFileName(path), expected);
}

TEST(WideStringTest, SplitLinesEndsLinesAtLineFeeds)
{
    using Lines = std::vector<std::u16string>;
    const std::vector<std::pair<std::u16string_view, Lines>> cases = {
        {u"x\r\ny\n\nz", {u"x", u"y", u"", u"z"}},
        {u"a\r\n\r\nb", {u"a", u"", u"b"}},
        {u"", {}},
        {u"a\n", {u"a"}},
        {u"\n", {u""}},
        {u"a\rb\n", {u"a\rb"}},
        {u"a\r\r\n", {u"a\r"}},
        {u"a\r", {u"a\r"}},
        {u"a\nb", {u"a", u"b"}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(text)));
        EXPECT_EQ(splitLines(text), expected);
    }
}

TEST(WideStringTest, ParseDoubleReadsTheLeadingNumber)
{
    const std::vector<std::pair<std::u16string, double>> cases = {
        {u"3.79", 3.79},
        {u"12abc", 12},
        {u"abc", 0},
        {u"", 0},
        {u"  -1.5e3x", -1500},
        {u"\t\n7", 7},
        {u".5", 0.5},
        {u"1e", 1},
        {u"0x10", 16},
        {u"+", 0},
        {u"\u00e91", 0},
        {u"1\u00e9", 1},
        {std::u16string(u"2\0" u"3", 3), 2},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(parseDouble(text), expected);
    }
}

TEST(WideStringTest, FormatTimestampGivesUtc)
{
    const std::vector<std::pair<int64_t, std::u16string_view>> cases = {
        {0, u"1970-01-01 00.00.00"},
        {1700000000, u"2023-11-14 22.13.20"},
        {951782400, u"2000-02-29 00.00.00"},
        {-1, u"1969-12-31 23.59.59"},
        {253402300799, u"9999-12-31 23.59.59"},
        {std::numeric_limits<int64_t>::max(), u""},
    };
    for (const auto& [seconds, expected] : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(formatTimestamp(seconds), expected);
    }
}
