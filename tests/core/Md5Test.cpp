/*
 * Checks the MD5 code against known digests: whole messages, messages fed in uneven pieces across
 * block and padding boundaries, a context reused after finish, a bit count past 32 bits, the keyed
 * variant, and isSameDigest. toHex and md5Hex turn a 16-byte digest into lowercase hex so results
 * compare as strings.
 */
#include "core/MD5Context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string toHex(const uint8_t digest[16])
{
    std::string text;
    for (int i = 0; i < 16; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        text += pair;
    }
    return text;
}

std::string md5Hex(const void* bytes, size_t count)
{
    uint8_t digest[16];
    // computeMD5 takes an int32_t count, so the size_t length is narrowed here.
    computeMD5(digest, bytes, int32_t(count));
    return toHex(digest);
}

std::string md5Hex(const std::string& text)
{
    return md5Hex(text.data(), text.size());
}

// A message whose bytes all differ from their neighbours, so that a block read
// from the wrong offset gives a different digest.
std::vector<uint8_t> patternMessage(size_t length)
{
    std::vector<uint8_t> message(length);
    for (size_t i = 0; i < length; ++i)
        message[i] = uint8_t(i * 131 + 7);
    return message;
}

}  // namespace

TEST(Md5Test, ReproducesTheRfc1321TestSuite)
{
    struct Case {
        const char* message;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(md5Hex(c.message), c.digest) << '"' << c.message << '"';
}

TEST(Md5Test, FeedingInPiecesGivesTheDigestOfTheWholeMessage)
{
    // Lengths either side of where the padding needs a second block.
    struct Message {
        size_t length;
        const char* digest;
    };
    // Padding adds one marker byte and an eight-byte length. 55 + 1 + 8 fills one 64-byte block
    // exactly, while 56 needs a second block. 119 and 120 are the same edge one block later.
    const Message messages[] = {
        {0, "d41d8cd98f00b204e9800998ecf8427e"},
        {55, "852e13533f66e414bbbbb3348de4f81f"},
        {56, "98e8cb3457434649644b5fe9f4e5e4fa"},
        {63, "c9803ddca3b148d91d5f214be64197d4"},
        {64, "bc00c8534af1e5aef0ede584d8ad5bc3"},
        {119, "e0c0cb3cbc027ba4d5a6c983754f2dc1"},
        {120, "3d7a96a57e721a4e2c2cbe55937e10e2"},
        {1000, "0b8ae90ded6089334e353eb2669ab5e6"},
    };
    // Piece sizes, used in turn; negative counts must feed nothing.
    const std::vector<std::vector<int32_t>> schedules = {
        {1},
        {63},
        {64},
        {65},
        {0, 1, -1, 63, -64, 64, 65, 2, 7, 128, 55, 56, 3},
    };
    for (const Message& m : messages) {
        // One spare byte in front, so the message starts off a word boundary.
        std::vector<uint8_t> storage(1);
        std::vector<uint8_t> pattern = patternMessage(m.length);
        storage.insert(storage.end(), pattern.begin(), pattern.end());
        const uint8_t* message = storage.data() + 1;

        EXPECT_EQ(md5Hex(message, m.length), m.digest) << "at once, length " << m.length;
        for (size_t s = 0; s < schedules.size(); ++s) {
            MD5Context context;
            size_t fed = 0;
            // Piece sizes cycle through the schedule, and each is cut to what remains. With
            // schedule 4 and length 56, the pieces are 0, 1, -1 and then 63 cut to 55, so 56 bytes
            // are fed in all.
            for (size_t turn = 0; fed < m.length; ++turn) {
                int32_t size = schedules[s][turn % schedules[s].size()];
                int32_t count = std::min<int32_t>(size, int32_t(m.length - fed));
                context.update(message + fed, count);
                // Zero and negative counts add nothing to the total fed.
                fed += size_t(std::max(count, 0));
            }
            uint8_t digest[16];
            context.finish(digest);
            EXPECT_EQ(toHex(digest), m.digest) << "length " << m.length << ", schedule " << s;
        }
    }
}

TEST(Md5Test, StartsANewMessageAfterFinish)
{
    MD5Context context;
    uint8_t digest[16];
    context.update("message digest", 14);
    context.finish(digest);
    // finish ends the message, so this update starts a new one and the digest is that of "abc"
    // alone.
    context.update("abc", 3);
    context.finish(digest);
    EXPECT_EQ(toHex(digest), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Md5Test, CountsBitsPastTheLowWordOfTheLength)
{
    // 2^29 + 5 bytes: the bit count overflows its low word inside an update
    // that also completes a buffered block.
    std::vector<uint8_t> chunk = patternMessage(65536);
    MD5Context context;
    context.update(chunk.data(), 3);
    for (int i = 0; i < 8192; ++i) {
        context.update(chunk.data() + 3, 65533);
        context.update(chunk.data(), 3);
    }
    context.update(chunk.data() + 3, 2);
    uint8_t digest[16];
    context.finish(digest);
    EXPECT_EQ(toHex(digest), "2a842424b203978b1f3ab652ab8cc413");
}

TEST(Md5Test, KeyedDigestIsThePlainDigestOfTheLittleEndianKeyThenTheData)
{
    struct Case {
        uint32_t key;
        std::vector<uint8_t> data;
    };
    const Case cases[] = {
        {0x12345678, {'a', 'b', 'c'}},
        {0, {}},
        {0xFFFFFFFF, patternMessage(1000)},
    };
    for (const Case& c : cases) {
        // The key goes in front of the data as four bytes, lowest byte first.
        std::vector<uint8_t> keyed = {uint8_t(c.key), uint8_t(c.key >> 8), uint8_t(c.key >> 16),
                                      uint8_t(c.key >> 24)};
        keyed.insert(keyed.end(), c.data.begin(), c.data.end());

        uint8_t digest[16];
        computeKeyedMD5(digest, c.key, c.data.data(), int32_t(c.data.size()));
        EXPECT_EQ(toHex(digest), md5Hex(keyed.data(), keyed.size())) << std::hex << c.key;
        // The keyed digest must also differ from the digest of the data alone.
        EXPECT_NE(toHex(digest), md5Hex(c.data.data(), c.data.size())) << std::hex << c.key;
    }
}

TEST(Md5Test, IsSameDigestComparesAllSixteenBytes)
{
    uint8_t digest[16];
    computeMD5(digest, "abc", 3);
    uint8_t copy[16];
    std::copy(digest, digest + 16, copy);
    EXPECT_TRUE(isSameDigest(digest, copy));
    for (int i = 0; i < 16; ++i) {
        // The low bit of each byte is flipped in turn and then restored, so each pass differs from
        // the digest in exactly one byte.
        copy[i] ^= 0x01;
        EXPECT_FALSE(isSameDigest(digest, copy)) << "byte " << i;
        copy[i] ^= 0x01;
    }
}
