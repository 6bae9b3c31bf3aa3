#pragma once
// The counters of play: one record per running wave, planet and game, and the
// career totals of every profile. Game code raises the counters as plain
// integers; the profiles file keeps them in a fixed 5288-byte layout.
//
// Layout (each counter in a 264-byte cell, see writeCounterCell):
//      0 score              264 scoreBillions      528 missionsFlown
//    792 missionsCompleted 1056 wavesFlown        1320 playTime (8-byte double)
//   1328 shotsFired        1592 shotsImpacted     1856 missilesUsed
//   2120 livesLost         2384 powerupsSpawned   2648 powerupsCollected
//   2912 foodSpawned       3176 foodCollected     3440 coinsSpawned
//   3704 coinsCollected    3968 enemiesSpawned    4232 enemiesKilled
//   4496 hitPointsSpawned  4760 damageDealt       5024 largestMultikill

#include <cstdint>

class GameStatistics {
public:
    static constexpr uint32_t kRecordBytes = 5288;
    static constexpr uint32_t kCellBytes = 264;
    static constexpr uint32_t kPlayTimeOffset = 1320;
    // The score's carry: thousands of millions of points move to scoreBillions.
    static constexpr int32_t kScoreCarry = 1000000000;
    // Above this many hit points, hitPointsSpawned and damageDealt are halved together.
    static constexpr int32_t kHitPointLimit = 1000000000;

    GameStatistics() { reset(); }

    // Every counter 0, no play time.
    void reset();

    // Adds the other record into this one. Sums wrap at 32 bits as the stored
    // counters do; the score carries at most once per call; the hit-point pair
    // is halved when it grows past its limit, which keeps the damage ratio.
    void add(const GameStatistics& other);

    // The 5288-byte stored form, and back.
    void writeRecord(uint8_t* record) const;
    void readRecord(const uint8_t* record);

    // A counter cell: the value in its first four bytes (little-endian), the
    // rest zero. An all-zero cell reads as 0.
    static void writeCounterCell(uint8_t* cell, int32_t value);
    static int32_t readCounterCell(const uint8_t* cell);

    bool operator==(const GameStatistics& other) const = default;

    int32_t score;
    int32_t scoreBillions;
    int32_t missionsFlown;
    int32_t missionsCompleted;
    int32_t wavesFlown;
    double playTime;  // seconds
    int32_t shotsFired;
    int32_t shotsImpacted;
    int32_t missilesUsed;
    int32_t livesLost;
    int32_t powerupsSpawned;
    int32_t powerupsCollected;
    int32_t foodSpawned;
    int32_t foodCollected;
    int32_t coinsSpawned;
    int32_t coinsCollected;
    int32_t enemiesSpawned;
    int32_t enemiesKilled;
    int32_t hitPointsSpawned;
    int32_t damageDealt;
    int32_t largestMultikill;
};
