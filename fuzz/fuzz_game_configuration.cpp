// Damaged configuration records. The checked-file layer hands the record
// reader any 3272 bytes that verify (fuzz_checked_file covers that layer), so
// here a good record is damaged: the first two input bytes give an offset, the
// rest overwrite the record from there. Whatever is read, every value that
// indexes a table must be within its range, a record written back must read
// back the same, and the hall of fame must take a new row.
#include "ScratchDataHome.h"
#include "app/GameConfiguration.h"
#include "core/Utf8Field.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

GameConfiguration& configuration()
{
    // Never destroyed: its destructor would save.
    static GameConfiguration* built = buildInScratchDataHome([] { return new GameConfiguration([] { return int64_t(1); }); });
    return *built;
}

const std::vector<uint8_t>& defaultRecord()
{
    static const std::vector<uint8_t> record = [] {
        std::vector<uint8_t> bytes(GameConfiguration::kRecordBytes);
        configuration().setDefaults();
        configuration().writeRecord(bytes.data());
        return bytes;
    }();
    return record;
}

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool within(int32_t value, int32_t low, int32_t high)
{
    return value >= low && value <= high;
}

void checkRanges(const GameConfiguration& c)
{
    require(within(c.detailLevel, 0, 1));
    require(within(c.maxFps, GameConfiguration::kMinFps, GameConfiguration::kMaxFps));
    require(within(c.audioQuality, 0, 2));
    require(within(c.soundVolume, 0, GameConfiguration::kMaxVolume));
    require(within(c.musicVolume, 0, GameConfiguration::kMaxVolume));
    require(within(c.keySensitivity, 0, 4));
    require(within(c.touchSensitivity, 0, 4));
    require(within(c.controlMethod, 0, 1));
    require(within(c.firingMethod, 0, 3));
    require(within(c.connectionType, 0, 3));
    require(within(c.maxPlayers, 2, 4));
    require(within(c.countryIndex, 0, GameConfiguration::kCountryCount - 1));
    require(within(c.chatKey, 0, GameConfiguration::kKeyCodeCount - 1));
    require(c.fireMouseButton >= 0 && c.missileMouseButton >= 0);
    for (int32_t key : c.keyBindings)
        require(within(key, 0, GameConfiguration::kKeyCodeCount - 1));
    for (const HIGHSCOREENTRY& row : c.highScores) {
        require(within(row.difficulty, 0, 2));
        (void)readUtf8Field(row.name, sizeof row.name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> record = defaultRecord();
    if (size >= 2) {
        const size_t offset = (size_t(data[0]) | size_t(data[1]) << 8) % record.size();
        const size_t count = std::min(size - 2, record.size() - offset);
        std::memcpy(record.data() + offset, data + 2, count);
    }
    GameConfiguration& c = configuration();
    c.readRecord(record.data());
    checkRanges(c);

    std::vector<uint8_t> written(GameConfiguration::kRecordBytes);
    c.writeRecord(written.data());
    c.readRecord(written.data());
    std::vector<uint8_t> again(GameConfiguration::kRecordBytes);
    c.writeRecord(again.data());
    require(again == written);

    const int32_t score = size >= 6 ? int32_t(uint32_t(data[2]) | uint32_t(data[3]) << 8 | uint32_t(data[4]) << 16 |
                                              uint32_t(data[5]) << 24)
                                    : 0;
    const int rank = c.addHighScore(score, 1, 0, true, u"fuzz");
    require(rank >= -1 && rank < GameConfiguration::kHighScoreCount);
    if (rank >= 0)
        require(c.highScores[rank].score == score);
    c.unbindKey(score);
    return 0;
}
