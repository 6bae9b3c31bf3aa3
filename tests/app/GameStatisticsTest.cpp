/*
 * Checks GameStatistics against its stored record and its summing rules. kLayout maps each 32-bit
 * counter to its byte offset in the record, so the tests can loop over every counter through
 * member pointers instead of naming them one by one. numberedStatistics fills every counter with a
 * nonzero value and a non-zero play time. The tests then check the record layout and round trip,
 * reset, add with its carries, halving and maximum, and sums at the 32-bit edge, which must wrap
 * rather than overflow.
 */
#include "app/GameStatistics.h"

#include "RecordFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

struct CounterAt {
    // Member pointer, used as statistics.*counter to read or write this counter on any instance.
    int32_t GameStatistics::*counter;
    // Byte offset of the counter's 4 bytes in the record; each cell is 264 bytes, except that
    // wavesFlown's is 272 to leave room for the 8-byte play time at 1320.
    size_t offset;
    const char* name;
};

// The stored layout, written out from the file format's table.
const std::vector<CounterAt> kLayout = {
    {&GameStatistics::score, 0, "score"},
    {&GameStatistics::scoreBillions, 264, "scoreBillions"},
    {&GameStatistics::missionsFlown, 528, "missionsFlown"},
    {&GameStatistics::missionsCompleted, 792, "missionsCompleted"},
    {&GameStatistics::wavesFlown, 1056, "wavesFlown"},
    {&GameStatistics::shotsFired, 1328, "shotsFired"},
    {&GameStatistics::shotsImpacted, 1592, "shotsImpacted"},
    {&GameStatistics::missilesUsed, 1856, "missilesUsed"},
    {&GameStatistics::livesLost, 2120, "livesLost"},
    {&GameStatistics::powerupsSpawned, 2384, "powerupsSpawned"},
    {&GameStatistics::powerupsCollected, 2648, "powerupsCollected"},
    {&GameStatistics::foodSpawned, 2912, "foodSpawned"},
    {&GameStatistics::foodCollected, 3176, "foodCollected"},
    {&GameStatistics::coinsSpawned, 3440, "coinsSpawned"},
    {&GameStatistics::coinsCollected, 3704, "coinsCollected"},
    {&GameStatistics::enemiesSpawned, 3968, "enemiesSpawned"},
    {&GameStatistics::enemiesKilled, 4232, "enemiesKilled"},
    {&GameStatistics::hitPointsSpawned, 4496, "hitPointsSpawned"},
    {&GameStatistics::damageDealt, 4760, "damageDealt"},
    {&GameStatistics::largestMultikill, 5024, "largestMultikill"},
};

// Every counter a different value, negative ones included.
GameStatistics numberedStatistics()
{
    GameStatistics statistics;
    int32_t value = 1000;
    for (const CounterAt& place : kLayout) {
        // Writes through the member pointer, so the loop reaches every counter in kLayout and no
        // other field.
        statistics.*place.counter = value;
        value = -(value + 17);
    }
    statistics.playTime = 1.5;
    return statistics;
}

}  // namespace

TEST(GameStatisticsTest, EachCounterFillsItsOwnCellOfTheStoredRecord)
{
    // 5288 is the last cell's offset, 5024, plus one 264-byte cell.
    ASSERT_EQ(GameStatistics::kRecordBytes, 5288u);
    const GameStatistics statistics = numberedStatistics();
    // Filled with 0xCC so any byte that writeRecord leaves unwritten fails the allZero checks.
    Bytes record(GameStatistics::kRecordBytes, 0xCC);
    statistics.writeRecord(record.data());

    for (const CounterAt& place : kLayout) {
        EXPECT_EQ(i32At(record, place.offset), statistics.*place.counter) << place.name;
        // The 260 bytes after each 4-byte counter must be zero, making up the 264-byte cell; after
        // wavesFlown they run from 1060 to 1320, where the play time begins.
        EXPECT_TRUE(allZero(record, place.offset + 4, 260)) << place.name;
    }
    // 1.5 is 0x3FF8000000000000.
    EXPECT_EQ(u32At(record, 1320), 0u);
    // The double is stored little-endian: the low word at 1320, the high word at 1324.
    EXPECT_EQ(u32At(record, 1324), 0x3FF80000u);

    GameStatistics readBack;
    readBack.readRecord(record.data());
    EXPECT_EQ(readBack, statistics);
}

TEST(GameStatisticsTest, AnAllZeroRecordReadsAsNoPlayAtAll)
{
    GameStatistics statistics = numberedStatistics();
    Bytes zeros(GameStatistics::kRecordBytes, 0);
    // Every counter starts nonzero here, so comparing with a default instance shows that
    // readRecord overwrites every field, the play time included.
    statistics.readRecord(zeros.data());
    EXPECT_EQ(statistics, GameStatistics());
    EXPECT_EQ(statistics.score, 0);
    EXPECT_EQ(statistics.playTime, 0.0);
}

TEST(GameStatisticsTest, ResetClearsEveryCounterAndThePlayTime)
{
    GameStatistics statistics = numberedStatistics();
    statistics.reset();
    for (const CounterAt& place : kLayout)
        EXPECT_EQ(statistics.*place.counter, 0) << place.name;
    EXPECT_EQ(statistics.playTime, 0.0);
}

TEST(GameStatisticsTest, AddSumsEveryCounterAndThePlayTime)
{
    GameStatistics total;
    GameStatistics game;
    for (size_t i = 0; i < kLayout.size(); ++i) {
        // For score, at i = 0, the sum is 10 + 100 = 110; largestMultikill, at i = 19, keeps
        // game's 2000 over total's 29.
        total.*kLayout[i].counter = int32_t(10 + i);
        game.*kLayout[i].counter = int32_t(100 * (i + 1));
    }
    total.playTime = 12.25;
    game.playTime = 30.5;
    // The copy is kept to check that add leaves its argument unchanged.
    const GameStatistics gameBefore = game;
    total.add(game);

    for (size_t i = 0; i < kLayout.size(); ++i) {
        const CounterAt& place = kLayout[i];
        const int32_t expected = place.counter == &GameStatistics::largestMultikill
                                     ? int32_t(100 * (i + 1))  // the larger of the two, not the sum
                                     : int32_t(10 + i + 100 * (i + 1));
        EXPECT_EQ(total.*place.counter, expected) << place.name;
    }
    // 12.25 + 30.5 = 42.75 is exact in binary, so the equality check holds.
    EXPECT_EQ(total.playTime, 42.75);
    EXPECT_EQ(game, gameBefore) << "adding changed the record added";
}

TEST(GameStatisticsTest, ScoreCarriesOnceAndTheHitPointPairIsHalvedPastItsLimit)
{
    struct Case {
        const char* what;
        int32_t score, scoreBillions, otherScore, otherBillions;
        int32_t expectedScore, expectedBillions;
    };
    const Case cases[] = {
        {"999,999,999 + 2 carries", 999999999, 4, 2, 0, 1, 5},
        {"600,000,000 + 400,000,000 stays", 600000000, 0, 400000000, 0, 1000000000, 0},
        {"billions add up", 5, 2, 7, 3, 12, 5},
        {"one carry at most", 999999999, 0, 999999999, 0, 999999998, 1},
    };
    for (const Case& c : cases) {
        GameStatistics total;
        GameStatistics other;
        total.score = c.score;
        total.scoreBillions = c.scoreBillions;
        other.score = c.otherScore;
        other.scoreBillions = c.otherBillions;
        // The carry is taken only when the sum exceeds 1,000,000,000: 999,999,999 + 2 =
        // 1,000,000,001 becomes 1 with one more billion, while exactly 1,000,000,000 stays as it
        // is.
        total.add(other);
        EXPECT_EQ(total.score, c.expectedScore) << c.what;
        EXPECT_EQ(total.scoreBillions, c.expectedBillions) << c.what;
    }

    GameStatistics total;
    GameStatistics other;
    total.hitPointsSpawned = 1000000000;
    other.hitPointsSpawned = 1;
    other.damageDealt = 7;
    // 1,000,000,000 + 1 passes the limit, so hitPointsSpawned is halved to 500,000,000 and
    // damageDealt, 0 + 7, is halved with it to 3.
    total.add(other);
    EXPECT_EQ(total.hitPointsSpawned, 500000000);
    EXPECT_EQ(total.damageDealt, 3);

    total.hitPointsSpawned = 999999999;
    other.hitPointsSpawned = 1;
    other.damageDealt = 0;
    // damageDealt stays at 3 + 0 = 3 because the sum 1,000,000,000 equals the limit and nothing is
    // halved.
    total.add(other);
    EXPECT_EQ(total.hitPointsSpawned, 1000000000) << "the limit itself is not halved";
}

TEST(GameStatisticsTest, LargestMultikillKeepsTheLarger)
{
    GameStatistics total;
    GameStatistics other;
    total.largestMultikill = 30;
    other.largestMultikill = 12;
    total.add(other);
    EXPECT_EQ(total.largestMultikill, 30);
    other.largestMultikill = 31;
    total.add(other);
    EXPECT_EQ(total.largestMultikill, 31);
}

// Counters from a damaged or very long career can sit at the 32-bit edge: the
// sums wrap as the stored 32-bit values do, and the sanitizer build sees no
// signed overflow.
TEST(GameStatisticsTest, SumsAtThe32BitEdgeWrapWithoutOverflow)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    GameStatistics total;
    GameStatistics other;
    total.shotsFired = kMax;
    other.shotsFired = 1;
    total.enemiesKilled = kMin;
    other.enemiesKilled = -1;
    total.scoreBillions = kMax;
    total.score = 999999999;
    other.score = 2;
    total.damageDealt = kMax;
    other.damageDealt = kMax;
    // Expected results: kMax + 1 wraps to kMin, kMin - 1 wraps to kMax, kMax + kMax gives -2, and
    // 999,999,999 + 2 carries, so scoreBillions goes from kMax to kMin.
    total.add(other);
    EXPECT_EQ(total.shotsFired, kMin);
    EXPECT_EQ(total.enemiesKilled, kMax);
    EXPECT_EQ(total.scoreBillions, kMin) << "the carry wraps too";
    EXPECT_EQ(total.score, 1);
    EXPECT_EQ(total.damageDealt, -2);

    // A damaged score that is already huge: the sum wraps negative and no carry is taken.
    GameStatistics damaged;
    damaged.score = kMax;
    GameStatistics more;
    more.score = kMax;
    // kMax + kMax wraps to -2, which is not above the carry limit, so scoreBillions stays 0.
    damaged.add(more);
    EXPECT_EQ(damaged.score, -2);
    EXPECT_EQ(damaged.scoreBillions, 0);
}
