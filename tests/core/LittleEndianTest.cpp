/*
 * Checks that the little-endian helpers store the lowest byte first and read back what they wrote,
 * for 16-bit, 64-bit and double values. One eight-byte buffer is reused, so each write replaces
 * the previous bytes before they are checked.
 */
#include "core/LittleEndian.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

TEST(LittleEndianTest, NumbersAreStoredLowestByteFirst)
{
    std::array<uint8_t, 8> bytes{};
    writeLittleEndian16(bytes.data(), 0xBEEF);
    EXPECT_EQ(bytes[0], 0xEF);
    EXPECT_EQ(bytes[1], 0xBE);
    EXPECT_EQ(readLittleEndian16(bytes.data()), 0xBEEF);

    writeLittleEndian64(bytes.data(), 0x0102030405060708ull);
    // The eight bytes come out in the reverse of the constant's written order.
    EXPECT_EQ(bytes, (std::array<uint8_t, 8>{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(readLittleEndian64(bytes.data()), 0x0102030405060708ull);

    // 1.5 is 0x3FF8000000000000 in IEEE double precision.
    writeLittleEndianDouble(bytes.data(), 1.5);
    EXPECT_EQ(bytes, (std::array<uint8_t, 8>{0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
    EXPECT_EQ(readLittleEndianDouble(bytes.data()), 1.5);
}
