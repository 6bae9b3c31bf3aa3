/*
 * Checks the conversion between UTF-16 units and UTF-8. Each unit, surrogates included, is encoded
 * on its own in one to three bytes, so a surrogate pair becomes six bytes and decodes back to the
 * same two units. Decoding is lenient: the lead byte fixes the length and the low bits of the
 * following bytes are taken unchecked. A byte that starts no one-to-three-byte form, or a form cut
 * short at the end, gives one U+FFFD.
 */
#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Utf8Case {
    std::string bytes;
    std::u16string units;
};

}  // namespace

TEST(Utf8Test, EveryUnitEncodesAloneAndDecodesBack)
{
    const std::vector<Utf8Case> cases = {
        {"", u""},
        {"A", u"A"},
        {std::string("\0", 1), std::u16string(1, u'\0')},
        {"\x7F", u"\x007F"},
        {"\xC2\x80", u"\x0080"},
        {"\xC3\xA9", u"\u00e9"},
        {"\xDF\xBF", u"\x07FF"},
        {"\xE0\xA0\x80", u"\x0800"},
        {"\xE2\x82\xAC", u"\u20ac"},
        {"\xEF\xBF\xBF", u"\xFFFF"},
        {"\xED\xA0\x80", u"\xD800"},                    // lone high surrogate
        {"\xED\xBF\xBF", u"\xDFFF"},                    // lone low surrogate
        {"\xED\xA0\xBD\xED\xB8\x80", u"\xD83D\xDE00"},  // a pair stays two units
        {"Zo\xC3\xAB \xE2\x82\xAC!", u"Zo\u00eb \u20ac!"},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(wideToUtf8(c.units), c.bytes);
        EXPECT_EQ(utf8ToWide(c.bytes), c.units);
    }
}

// Unchecked continuation bytes: E2 gives 0010 and the low six bits of C2 and EC give 000010 and
// 101100, which together make 0x20AC, the euro sign.
TEST(Utf8Test, DecodesLenientlyAndMarksBytesThatStartNothing)
{
    const std::vector<Utf8Case> cases = {
        {"\xC3\x29", u"\u00e9"},                  // continuation bytes are not checked
        {"\xE2\xC2\xEC", u"\u20ac"},
        {"\xC0\x80", std::u16string(1, u'\0')},  // overlong forms are taken as they are
        {"\x80", u"\xFFFD"},
        {"\xBF" "A", u"\xFFFD" u"A"},
        {"\xFF\xFE", u"\xFFFD\xFFFD"},
        {"\xF0\x9F\x98\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},  // four-byte forms are not decoded
        {"A\xC3", u"A\xFFFD"},
        {"\xE2", u"\xFFFD"},
        {"ab\xE2\x82", u"ab\xFFFD"},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(utf8ToWide(c.bytes), c.units);
    }
}

TEST(Utf8Test, NeverReadsPastTheEndOfTheInput)
{
    const std::string euro = "\xE2\x82\xAC";
    // Two bytes of a three-byte form decode to a single U+FFFD, not one per byte.
    EXPECT_EQ(utf8ToWide(std::string_view(euro.data(), 2)), u"\xFFFD");
    EXPECT_EQ(utf8ToWide(std::string_view(euro.data(), 1)), u"\xFFFD");
}

TEST(Utf8Test, EveryUnitSurvivesARoundTrip)
{
    std::u16string all;
    for (unsigned unit = 0; unit <= 0xFFFF; ++unit)
        all.push_back(static_cast<char16_t>(unit));
    std::string bytes = wideToUtf8(all);
    // 128 units of one byte, 1920 of two and 63488 of three come to 194432 bytes.
    EXPECT_EQ(bytes.size(), 0x80 * 1 + (0x800 - 0x80) * 2 + (0x10000 - 0x800) * 3);
    EXPECT_EQ(utf8ToWide(bytes), all);
}
