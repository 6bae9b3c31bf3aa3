#pragma once
// What the tests of the game records share: a data folder of their own, a log
// whose new lines they can read, a wall clock they set, and readers of stored
// bytes written out by hand so that the expected layouts do not lean on the
// code under test.

#include "core/DataFolder.h"
#include "core/Logger.h"
#include "platform/ManualClock.h"

#include "support/Bytes.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class RecordFixture : public testing::Test {
protected:
    RecordFixture() : logger(std::make_unique<Logger>(logFile().u16string(), logClock))
    {
        logLinesSeen = logTexts(logFile()).size();
        getUserDataFolder();  // the game makes its folders when it first asks for them
    }

    std::filesystem::path logFile() const { return dataHome.path() / "records.log"; }
    // The game's data folder: <data home>/Brennock/QZ7/3.79pid.
    std::filesystem::path dataFolder() const { return dataHome.path() / "Brennock" / "QZ7" / "3.79pid"; }
    std::filesystem::path versionFolder(const std::string& tag) const
    {
        return dataHome.path() / "Brennock" / "QZ7" / tag;
    }

    // The log lines written since the last call (or since the fixture began).
    std::vector<std::string> newLogLines()
    {
        std::vector<std::string> all = logTexts(logFile());
        std::vector<std::string> fresh(all.begin() + std::ptrdiff_t(std::min(logLinesSeen, all.size())), all.end());
        logLinesSeen = all.size();
        return fresh;
    }

    // The wall clock handed to the configuration, in seconds since 1970.
    int64_t now = 1700000000;
    auto wallClock()
    {
        return [this] { return now; };
    }

    TemporaryDataHome dataHome;
    ManualClock logClock;
    std::unique_ptr<Logger> logger;

private:
    size_t logLinesSeen = 0;
};

inline uint32_t u32At(const Bytes& bytes, size_t offset)
{
    return uint32_t(bytes.at(offset)) | uint32_t(bytes.at(offset + 1)) << 8 | uint32_t(bytes.at(offset + 2)) << 16 |
           uint32_t(bytes.at(offset + 3)) << 24;
}

inline int32_t i32At(const Bytes& bytes, size_t offset)
{
    return int32_t(u32At(bytes, offset));
}

inline int64_t i64At(const Bytes& bytes, size_t offset)
{
    return int64_t(uint64_t(u32At(bytes, offset)) | uint64_t(u32At(bytes, offset + 4)) << 32);
}

inline void putU32(Bytes& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(offset + i) = uint8_t(value >> (8 * i));
}

// The zero-terminated text at offset (bytes up to the first zero).
inline std::string textAt(const Bytes& bytes, size_t offset)
{
    return std::string(reinterpret_cast<const char*>(bytes.data() + offset));
}

inline bool allZero(const Bytes& bytes, size_t offset, size_t count)
{
    for (size_t i = offset; i < offset + count; ++i)
        if (bytes.at(i) != 0)
            return false;
    return true;
}
