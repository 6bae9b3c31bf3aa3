/*
 * Table-driven checks of the UTF-16 text helpers: search and replace, case and whitespace
 * handling, and the cleaning of text from other players, which either drops controls or writes
 * them out for the log. Further tables cover path and line splitting, number parsing and UTC
 * timestamps. Each table pairs an input with the exact expected output, and the cases sit on the
 * edges of each rule: empty input, range neighbours and non-ASCII units.
 */
#include "core/WideString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// Hits are found left to right without overlap, and inserted text is never searched again. So
// "aaa" with a→aa gives six a's rather than looping, "aaaa" with aa→a gives "aa", and an empty
// pattern changes nothing.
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

// Backtick and brace border a–z, and @ and [ border A–Z. Like é, ß and ā, they must pass
// unchanged.
TEST(WideStringTest, ToUpperCaseChangesOnlyAsciiLetters)
{
    std::u16string text = u"abcxyz ABC \u00e9\u00df 09 `{@[ \u0101";
    toUpperCase(text);
    EXPECT_EQ(text, u"ABCXYZ ABC \u00e9\u00df 09 `{@[ \u0101");
}

// Only space, tab, CR and LF count as blanks. Vertical tab, form feed, no-break space and
// ideographic space stay.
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
// how the log writes it on one line: controls, DEL, C1, every mark that
// turns the text's direction, the line and paragraph separators and the
// format characters that show nothing; letters next to them, the icons'
// neighbours above U+001F, the neighbours of each range and the replacement
// character stay.
TEST(WideStringTest, ControlsAndFormatCharactersAreTakenOutOrWrittenOut)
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
        {u"Hosty\u200b", u"Hosty", u"Hosty\\u200b"},
        {u"\u200b\u200c\u200d", u"", u"\\u200b\\u200c\\u200d"},
        {u"line\u2028para\u2029", u"linepara", u"line\\u2028para\\u2029"},
        {u"soft\u00adhy\u034fphen\u180e", u"softhyphen", u"soft\\xadhy\\u034fphen\\u180e"},
        {u"\u2060\u2061\u2062\u2063\u2064", u"", u"\\u2060\\u2061\\u2062\\u2063\\u2064"},
        {u"\u206a\u206b\u206c\u206d\u206e\u206f", u"", u"\\u206a\\u206b\\u206c\\u206d\\u206e\\u206f"},
        {u"\ufeffbom\ufff9\ufffa\ufffb", u"bom", u"\\ufeffbom\\ufff9\\ufffa\\ufffb"},
        {u"\u00ac\u00ae\u061b\u061d\u180a\u1810\u200a\u2010\u2027\u202f\u205f\u2065\u2070\ufefe\ufff8\ufffc\ufffd",
         u"\u00ac\u00ae\u061b\u061d\u180a\u1810\u200a\u2010\u2027\u202f\u205f\u2065\u2070\ufefe\ufff8\ufffc\ufffd",
         u"\u00ac\u00ae\u061b\u061d\u180a\u1810\u200a\u2010\u2027\u202f\u205f\u2065\u2070\ufefe\ufff8\ufffc\ufffd"},
        {std::u16string_view(u"a\0b", 3), u"ab", u"a\\x00b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(c.text)));
        EXPECT_EQ(withoutControls(c.text), c.without);
        EXPECT_EQ(withControlsWrittenOut(c.text), c.writtenOut);
    }
}

// A surrogate stays only as half of a pair; a combining mark only on a
// letter it was sent on, two at most. What comes out is clean: cleaning it
// again changes nothing, as each machine cleans a name the server cleaned.
TEST(WideStringTest, WithoutControlsKeepsPairsAndMarksThatStandOnALetter)
{
    // A letter followed by sixteen combining acutes, of which the cleaning keeps two.
    const std::u16string tower = u"e" + std::u16string(16, u'\u0301');
    struct Case {
        const char* what;
        std::u16string text, without;
    };
    // Each letter starts a new count of two marks. A mark that follows a unit taken out is dropped
    // even if a letter came before that unit.
    const std::vector<Case> cases = {
        {"a lone high surrogate", u"a\xD83D" u"b", u"ab"},
        {"a lone high surrogate at the end", u"abc\xD83D", u"abc"},
        {"a lone low surrogate", u"a\xDE00" u"b", u"ab"},
        {"a pair the wrong way round", u"\xDE00\xD83D", u""},
        {"a pair", u"a\xD83D\xDE00" u"b", u"a\xD83D\xDE00" u"b"},
        {"a high surrogate before a pair", u"\xD83D\xD83D\xDE00", u"\xD83D\xDE00"},
        {"two marks on a letter", u"e\u0323\u0302 x\u0301", u"e\u0323\u0302 x\u0301"},
        {"a mark on a pair", u"\xD83D\xDE00\u20dd", u"\xD83D\xDE00\u20dd"},
        {"a tower of sixteen marks", tower, u"e\u0301\u0301"},
        {"sixteen marks alone", std::u16string(16, u'\u0301'), u""},
        {"a mark at the start", u"\u0301x", u"x"},
        {"a mark after a unit taken out", u"e\u200b\u0301 a\xDE00\u0301", u"e a"},
        {"marks after a cut tower on the next letter", u"a\u0301\u0301\u0301b\u0301", u"a\u0301\u0301b\u0301"},
        {"the Cyrillic marks", u"a\u0483\u0489\u0488", u"a\u0483\u0489"},
        {"the extended and supplement marks", u"b\u1ab0\u1dff\u1aff", u"b\u1ab0\u1dff"},
        {"the marks for symbols and the half marks", u"c\u20d0\ufe2f\ufe20", u"c\u20d0\ufe2f"},
        {"the neighbours of the mark ranges, each a letter",
         u"\u02ff\u0370\u0482\u048a\u1aaf\u1dbf\u1e00\u20cf\u2100\ufe1f\ufe30",
         u"\u02ff\u0370\u0482\u048a\u1aaf\u1dbf\u1e00\u20cf\u2100\ufe1f\ufe30"},
        {"Hebrew points, the script's own spelling", u"\u05e9\u05bc\u05c1\u05b8", u"\u05e9\u05bc\u05c1\u05b8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(withoutControls(c.text), c.without);
        // Cleaning is idempotent, so a name cleaned twice comes out the same.
        EXPECT_EQ(withoutControls(c.without), c.without);
    }
}

// Both slash and backslash separate, whichever comes last. A trailing separator leaves an empty
// name.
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

// Only LF ends a line, and a CR directly before it is dropped. A lone CR stays in the text, a
// final LF adds no empty line, and empty input gives no lines at all.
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

// Leading blanks, tabs and line feeds are skipped, and reading stops at the first unit that cannot
// continue the number. So "1e" gives 1, a hex prefix is accepted, a non-ASCII unit ends the number
// and an embedded zero stops at 2. No number at all gives 0.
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

// The format is date, space and time with dots. Negative seconds reach back before 1970, and the
// leap day of 2000 is covered. A value past the last second of year 9999, such as the int64
// maximum, gives an empty string.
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
