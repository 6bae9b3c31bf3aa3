/*
 * Checks MemoryStream, which owns a byte array and copies from its current position on each read.
 * A read returns the number of bytes copied, never more than remain, and seek sets the position
 * directly.
 */
#include "core/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Copies the string into an owned array, since MemoryStream takes ownership of its data.
MemoryStream streamOf(const std::string& bytes)
{
    auto data = std::make_unique<uint8_t[]>(bytes.size());
    std::memcpy(data.get(), bytes.data(), bytes.size());
    return MemoryStream(std::move(data), uint32_t(bytes.size()));
}

}  // namespace

TEST(MemoryStreamTest, ReadsWhatIsLeftAndNoMore)
{
    MemoryStream stream = streamOf("0123456789");
    EXPECT_EQ(stream.getDirectBuffer(), nullptr);
    struct Step {
        int64_t seekTo;  // -1: read on from where the last read stopped
        int32_t count;
        std::string read;
    } steps[] = {
        {-1, 4, "0123"},
        {-1, 3, "456"},
        {-1, 100, "789"},
        {-1, 5, ""},
        {2, 2, "23"},
        {0, 0, ""},
        {0, -5, ""},
        {9, 4, "9"},
        {10, 1, ""},
        {4000000000, 1, ""},
    };
    // A count of 0 or below, or a position at or past the end (10 or 4000000000 for ten bytes),
    // copies nothing.
    for (const Step& step : steps) {
        if (step.seekTo >= 0)
            stream.seek(uint32_t(step.seekTo));
        char bytes[128] = {};
        int32_t copied = stream.read(bytes, step.count);
        EXPECT_EQ(copied, int32_t(step.read.size())) << step.seekTo << " " << step.count;
        EXPECT_EQ(std::string(bytes, step.read.size()), step.read);
    }
}

TEST(MemoryStreamTest, AnEmptyStreamReadsNothing)
{
    MemoryStream stream(nullptr, 0);
    char byte = 'x';
    EXPECT_EQ(stream.read(&byte, 1), 0);
    EXPECT_EQ(byte, 'x');
}
