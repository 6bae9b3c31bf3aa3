#pragma once
// The career a game on one computer feeds: which of the thirteen medals the
// counters of a wave, a planet and a whole game earn, and which unlockable
// features a completed game wins. Medals are numbered as the profile's
// counters: 0..3 for a wave, 4..7 for a planet, 8..9 for a whole game and
// 10 + difficulty for winning it. A "90 %" medal needs at least ten things
// and nine in ten of them: collected x 10 >= spawned x 9, so exactly nine of
// ten earns it.

#include <cstdint>
#include <vector>

class GameStatistics;
class ProfileData;

class CareerRecords {
public:
    static constexpr int32_t kMedalCount = 13;
    static constexpr int32_t kUnlockableCount = 7;
    // A game completed: the first medal of its difficulty.
    static constexpr int32_t kFirstWinMedal = 10;
    static constexpr int32_t kWavesInAGame = 120;

    // Whether a share of at least ten things reaches nine in ten.
    static bool isNinetyPercent(int32_t part, int32_t whole);

    static std::vector<int32_t> waveMedals(const GameStatistics& wave);
    static std::vector<int32_t> planetMedals(const GameStatistics& planet);
    // The no-missiles and no-deaths medals of a whole game (only once 120
    // waves were flown), then the medal of the difficulty.
    static std::vector<int32_t> gameMedals(const GameStatistics& game, int32_t difficulty);

    // Sets, for each tier the difficulty meets (Rookie, then Veteran, then
    // Superstar Hero), the first feature of the tier not yet unlocked; the
    // features unlocked now, in that order.
    static std::vector<int32_t> unlockAfterWin(ProfileData& profile, int32_t difficulty);
};
