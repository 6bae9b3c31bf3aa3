#include "core/Utf8Field.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr char kEarlier = char(0xCC);  // what the field held before the store

struct Case {
    std::u16string text;
    std::string stored;  // the UTF-8 bytes expected before the terminating zero
};

std::u16string repeated(char16_t unit, size_t count)
{
    return std::u16string(count, unit);
}

// The stored bytes, their zero, and the earlier bytes after it.
template <size_t N>
void expectField(const char (&field)[N], const std::string& stored)
{
    ASSERT_LT(stored.size(), N);
    EXPECT_EQ(std::string(field, stored.size()), stored);
    EXPECT_EQ(field[stored.size()], '\0');
    for (size_t i = stored.size() + 1; i < N; ++i)
        ASSERT_EQ(field[i], kEarlier) << "byte " << i;
}

template <size_t N>
void expectStores(void (*store)(char (&)[N], std::u16string_view), const Case& c)
{
    char field[N];
    std::memset(field, kEarlier, N);
    store(field, c.text);
    expectField(field, c.stored);
}

}  // namespace

TEST(Utf8FieldTest, Field16CutsWholeCharactersToFifteenBytes)
{
    const Case cases[] = {
        {u"", ""},
        {u"3.79pid", "3.79pid"},
        {repeated(u'a', 15), std::string(15, 'a')},
        {repeated(u'a', 16), std::string(15, 'a')},
        {repeated(u'a', 13) + u"\u00e9", std::string(13, 'a') + "\xC3\xA9"},     // 15 bytes: fits
        {repeated(u'a', 14) + u"\u00e9", std::string(14, 'a')},                  // 16: the é goes whole
        {repeated(u'a', 13) + u"\u20ac", std::string(13, 'a')},                  // 16: the € goes whole
        {repeated(u'a', 12) + u"\u20ac", std::string(12, 'a') + "\xE2\x82\xAC"},
        {repeated(u'\u20ac', 6), "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"},
        {u"\xD800x", "\xED\xA0\x80x"},  // a lone surrogate is one unit of three bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        expectStores<16>(storeUtf8Field16, c);
    }
}

TEST(Utf8FieldTest, Field32CutsWholeCharactersToThirtyOneBytes)
{
    const Case cases[] = {
        {u"QZ7", "QZ7"},
        {repeated(u'b', 31), std::string(31, 'b')},
        {repeated(u'b', 40), std::string(31, 'b')},
        {repeated(u'b', 30) + u"\u00e9", std::string(30, 'b')},
        {repeated(u'b', 29) + u"\u00e9", std::string(29, 'b') + "\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        expectStores<32>(storeUtf8Field32, c);
    }
}

TEST(Utf8FieldTest, Field256CutsWholeCharactersTo255Bytes)
{
    const Case cases[] = {
        {u"WIN", "WIN"},
        {repeated(u'c', 255), std::string(255, 'c')},
        {repeated(u'c', 1000), std::string(255, 'c')},
        {repeated(u'c', 253) + u"\u20ac", std::string(253, 'c')},
        {repeated(u'c', 252) + u"\u20ac", std::string(252, 'c') + "\xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.size());
        expectStores<256>(storeUtf8Field256, c);
    }
}

TEST(Utf8FieldTest, TextFieldsHoldZerosAfterTheText)
{
    TextField32 name(u"QZ7");
    EXPECT_EQ(std::string(name.bytes, sizeof name.bytes), std::string("QZ7") + std::string(29, '\0'));
    TextField16 version(u"3.79pid\u00e9\u00e9\u00e9\u00e9\u00e9");  // the fifth é would make 17 bytes
    EXPECT_EQ(std::string(version.bytes, sizeof version.bytes),
              std::string("3.79pid\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9") + std::string(1, '\0'));
}

TEST(Utf8FieldTest, ReadingStopsAtTheZeroOrTheEndOfTheField)
{
    const char terminated[8] = {'a', 'b', '\0', 'x', 'y', 'z', 'w', 'v'};
    EXPECT_EQ(readUtf8Field(terminated, sizeof terminated), u"ab");

    // A field filled to the brim has no terminator: all of it is the text,
    // and the byte after the field is never read.
    const char full[5] = {'Z', 'o', 'r', 'b', 'X'};
    EXPECT_EQ(readUtf8Field(full, 4), u"Zorb");

    const char accented[4] = {'\xC3', '\xA9', '\0', '\0'};  // "é"
    EXPECT_EQ(readUtf8Field(accented, sizeof accented), u"\u00E9");

    // A two-byte character cut by the field's end ends the text in U+FFFD.
    const char cut[3] = {'a', '\xC3', '\xA9'};
    EXPECT_EQ(readUtf8Field(cut, 2), u"a\uFFFD");
    EXPECT_EQ(readUtf8Field(cut, 0), u"");
}
