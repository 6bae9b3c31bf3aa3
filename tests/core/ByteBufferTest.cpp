/*
 * Checks that ByteBuffer decodes raw bytes into 16-bit text by looking for a leading byte order
 * mark, and that append grows the buffer by exactly the count it is given.
 */
#include "core/ByteBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies the bytes into a fresh buffer and decodes them. For the empty case, data() may be null
// and is passed with a count of zero.
std::u16string decodeText(std::vector<uint8_t> bytes)
{
    ByteBuffer buffer;
    buffer.append(bytes.data(), uint32_t(bytes.size()));
    return buffer.toWideString();
}

}  // namespace

TEST(ByteBufferTest, TextByByteOrderMark)
{
    struct Case {
        std::vector<uint8_t> bytes;
        std::u16string text;
    } cases[] = {
        {{0xEF, 0xBB, 0xBF, 0x41}, u"A"},
        {{0xFF, 0xFE, 0x41, 0x00}, u"A"},
        {{0xEF, 0xBB, 0xBF}, u""},
        {{0xFF, 0xFE}, u""},
        {{0xFF, 0xFE, 0x41}, u""},                     // the odd last byte is dropped
        {{0xFF, 0xFE, 0xAC, 0x20, 0x41, 0x00}, u"\u20ACA"},
        {{0x41, 0xC3, 0xA9}, u"A\u00E9"},              // no mark: UTF-8
        {{0xEF, 0xBB}, u"\uFFFD"},                     // a cut mark is plain (broken) UTF-8
        {{}, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeText(c.bytes), c.text);
}

TEST(ByteBufferTest, AppendGrowsByExactlyTheCount)
{
    ByteBuffer buffer;
    buffer.append("ab", 2);
    // A zero count must leave the size unchanged. It is placed between two real appends so that
    // any stray byte would show in the joined text.
    buffer.append("", 0);
    buffer.append("cde", 3);
    ASSERT_EQ(buffer.size, 5u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.pData), buffer.size), "abcde");
    buffer.clear();
    EXPECT_EQ(buffer.pData, nullptr);
    EXPECT_EQ(buffer.size, 0u);
}
