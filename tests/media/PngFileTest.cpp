/*
 * Tests writePng by writing a small image to a temporary file, reading the bytes back and
 * splitting them into PNG chunks whose CRCs are checked with zlib. The image data chunk is then
 * inflated and compared byte by byte with the expected rows. A second test expects writePng to
 * return false for every input it cannot write.
 */
#include "media/PngFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
    bool bCrcRight;
};

// Reads four bytes as a big-endian 32-bit value, the byte order PNG uses for chunk lengths and
// CRCs.
uint32_t bigEndian(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

class PngFileTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove(path); }

    std::vector<uint8_t> written() const
    {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // The chunks after the signature, each with whether its CRC matches.
    static std::vector<Chunk> chunksOf(const std::vector<uint8_t>& bytes)
    {
        std::vector<Chunk> chunks;
        // Starts past the 8-byte signature. Each chunk needs at least 12 bytes for its length,
        // type and CRC, and a chunk whose length runs past the end stops the walk, so truncated
        // output gives fewer chunks instead of an out-of-range read.
        for (size_t at = 8; at + 12 <= bytes.size();) {
            const uint32_t length = bigEndian(&bytes[at]);
            if (at + 12 + length > bytes.size())
                break;
            const uint8_t* typed = &bytes[at + 4];
            // The CRC covers the type and the data but not the length, so 4 + length bytes are
            // summed starting at the type.
            const uint32_t crc = uint32_t(crc32(0, typed, uInt(4 + length)));
            chunks.push_back({std::string(typed, typed + 4), std::vector<uint8_t>(typed + 4, typed + 4 + length),
                              crc == bigEndian(typed + 4 + length)});
            at += 12 + length;
        }
        return chunks;
    }

    // The name carries the gtest random seed, and TearDown removes the file even when an assertion
    // has failed.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("png-file-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".png"))
                           .string();
};

TEST_F(PngFileTest, WritesTheRowsAsRgbaBehindTheirFilterBytes)
{
    // Pixels are 0xAARRGGBB: 0xFF102030 must come out as the bytes 10 20 30 FF, so writePng
    // reorders each pixel to RGBA.
    const std::vector<uint32_t> pixels = {0xFF102030, 0x80405060, 0x00708090, 0x7FA0B0C0, 0x01D0E0F0, 0xFFFFFFFF};
    ASSERT_TRUE(writePng(path, pixels, 3, 2));

    const std::vector<uint8_t> bytes = written();
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), std::string("\x89PNG\r\n\x1a\n", 8));
    const std::vector<Chunk> chunks = chunksOf(bytes);
    ASSERT_EQ(chunks.size(), 3u);
    for (const Chunk& chunk : chunks)
        EXPECT_TRUE(chunk.bCrcRight) << chunk.type;
    EXPECT_EQ(chunks[0].type, "IHDR");
    // Width 3 and height 2 as big-endian words, bit depth 8, colour type 6 (RGBA), then zero
    // compression, filter and interlace methods.
    EXPECT_EQ(chunks[0].data, (std::vector<uint8_t>{0, 0, 0, 3, 0, 0, 0, 2, 8, 6, 0, 0, 0}));
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].data.empty());

    // Each of the 2 rows is one filter byte plus 3 pixels of 4 bytes, so 2 × 13 = 26 bytes.
    std::vector<uint8_t> rows(2 * (1 + 3 * 4));
    uLongf size = uLongf(rows.size());
    ASSERT_EQ(uncompress(rows.data(), &size, chunks[1].data.data(), uLong(chunks[1].data.size())), Z_OK);
    EXPECT_EQ(size, rows.size());
    EXPECT_EQ(rows, (std::vector<uint8_t>{0, 0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60, 0x80, 0x70, 0x80, 0x90, 0x00,
                                          0, 0xA0, 0xB0, 0xC0, 0x7F, 0xD0, 0xE0, 0xF0, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST_F(PngFileTest, RefusesWhatItCannotWrite)
{
    const struct {
        const char* what;
        std::string path;
        size_t pixels;
        int width;
        int height;
    } cases[] = {
        {"no width", path, 4, 0, 2},
        {"no height", path, 4, 2, 0},
        {"fewer pixels than the size", path, 3, 2, 2},
        {"a folder that is not there", path + ".missing/picture.png", 4, 2, 2},
    };
    for (const auto& refused : cases)
        EXPECT_FALSE(writePng(refused.path, std::vector<uint32_t>(refused.pixels, 0xFF000000), refused.width,
                              refused.height))
            << refused.what;
}

}  // namespace
