/*
 * Copies play counters to and from the fixed 5288-byte profile record and adds one record into
 * another. One table gives each counter's byte offset, and reset, writeRecord and readRecord all
 * walk it, so a counter added there is covered by all three. playTime is not in the table because
 * it is a double; each of those methods handles it separately at its own offset.
 */
#include "app/GameStatistics.h"

#include "core/LittleEndian.h"

#include <algorithm>
#include <cstring>

namespace {

// A counter and the byte offset of its 264-byte cell in the record.
struct CounterPlace {
    int32_t GameStatistics::*counter;
    uint32_t offset;
};

// Every counter cell of the stored record, in file order.
constexpr CounterPlace kCounterPlaces[] = {
    {&GameStatistics::score, 0},
    {&GameStatistics::scoreBillions, 264},
    {&GameStatistics::missionsFlown, 528},
    {&GameStatistics::missionsCompleted, 792},
    {&GameStatistics::wavesFlown, 1056},
    {&GameStatistics::shotsFired, 1328},
    {&GameStatistics::shotsImpacted, 1592},
    {&GameStatistics::missilesUsed, 1856},
    {&GameStatistics::livesLost, 2120},
    {&GameStatistics::powerupsSpawned, 2384},
    {&GameStatistics::powerupsCollected, 2648},
    {&GameStatistics::foodSpawned, 2912},
    {&GameStatistics::foodCollected, 3176},
    {&GameStatistics::coinsSpawned, 3440},
    {&GameStatistics::coinsCollected, 3704},
    {&GameStatistics::enemiesSpawned, 3968},
    {&GameStatistics::enemiesKilled, 4232},
    {&GameStatistics::hitPointsSpawned, 4496},
    {&GameStatistics::damageDealt, 4760},
    {&GameStatistics::largestMultikill, 5024},
};

// The counters that plainly add up, besides the score and the hit-point pair.
constexpr int32_t GameStatistics::*kSummedCounters[] = {
    &GameStatistics::missionsFlown,   &GameStatistics::missionsCompleted, &GameStatistics::wavesFlown,
    &GameStatistics::shotsFired,      &GameStatistics::shotsImpacted,     &GameStatistics::missilesUsed,
    &GameStatistics::livesLost,       &GameStatistics::powerupsSpawned,   &GameStatistics::powerupsCollected,
    &GameStatistics::foodSpawned,     &GameStatistics::foodCollected,     &GameStatistics::coinsSpawned,
    &GameStatistics::coinsCollected,  &GameStatistics::enemiesSpawned,    &GameStatistics::enemiesKilled,
};

// The stored counters are 32-bit: a sum taken in 64 bits and cut back to 32
// wraps the way the counters always have, without an undefined overflow.
int32_t wrappingSum(int32_t a, int32_t b)
{
    return int32_t(int64_t(a) + int64_t(b));
}

}  // namespace

void GameStatistics::reset()
{
    for (const CounterPlace& place : kCounterPlaces)
        this->*place.counter = 0;
    playTime = 0.0;
}

void GameStatistics::add(const GameStatistics& other)
{
    score = wrappingSum(score, other.score);
    scoreBillions = wrappingSum(scoreBillions, other.scoreBillions);
    // The carry happens at most once per call and only above kScoreCarry. For example, 800,000,000
    // plus 300,000,000 gives 1,100,000,000, which leaves score at 100,000,000 and adds 1 to
    // scoreBillions. A score of exactly 1,000,000,000 stays as it is.
    if (score > kScoreCarry) {
        score -= kScoreCarry;
        scoreBillions = wrappingSum(scoreBillions, 1);
    }
    for (int32_t GameStatistics::*counter : kSummedCounters)
        this->*counter = wrappingSum(this->*counter, other.*counter);
    playTime += other.playTime;
    hitPointsSpawned = wrappingSum(hitPointsSpawned, other.hitPointsSpawned);
    damageDealt = wrappingSum(damageDealt, other.damageDealt);
    // Both are halved together so the ratio of damage to hit points holds. For example,
    // 1,200,000,000 and 600,000,000 become 600,000,000 and 300,000,000.
    if (hitPointsSpawned > kHitPointLimit) {
        hitPointsSpawned /= 2;
        damageDealt /= 2;
    }
    // This is a record, not a total, so the larger value wins.
    largestMultikill = std::max(largestMultikill, other.largestMultikill);
}

void GameStatistics::writeRecord(uint8_t* record) const
{
    // Every byte of the record is written: five cells fill 0 to 1320, the double fills 1320 to
    // 1328, and fifteen cells fill 1328 to 5288.
    for (const CounterPlace& place : kCounterPlaces)
        writeCounterCell(record + place.offset, this->*place.counter);
    writeLittleEndianDouble(record + kPlayTimeOffset, playTime);
}

void GameStatistics::readRecord(const uint8_t* record)
{
    // Only the first four bytes of each cell are read; the other 260 bytes are ignored.
    for (const CounterPlace& place : kCounterPlaces)
        this->*place.counter = readCounterCell(record + place.offset);
    playTime = readLittleEndianDouble(record + kPlayTimeOffset);
}

void GameStatistics::writeCounterCell(uint8_t* cell, int32_t value)
{
    // The cell is cleared first so its tail is zero, as the layout requires.
    std::memset(cell, 0, kCellBytes);
    writeLittleEndian32(cell, uint32_t(value));
}

int32_t GameStatistics::readCounterCell(const uint8_t* cell)
{
    return int32_t(readLittleEndian32(cell));
}
