/*
 * Decides which medals a wave, a planet or a whole game earns from its statistics, and which
 * features a win unlocks at each difficulty. Wave medals are numbered 0 to 3, planet medals 4 to
 * 7, and game medals 8, 9 and kFirstWinMedal plus the difficulty.
 */
#include "flow/CareerRecords.h"

#include "app/GameStatistics.h"
#include "app/ProfileData.h"

namespace {

// A win at minimumDifficulty or above unlocks the first still-locked feature in order.
struct Tier {
    int32_t minimumDifficulty;
    std::vector<int32_t> order;
};

// 0 Superstar Hero difficulty, 1 damage indicator, 2 points indicator,
// 3 progress indicator, 4 the fork weapon, 5 mine bombs, 6 the red herring.
const Tier kTiers[] = {
    {0, {4, 5, 1}},
    {1, {0, 3, 2}},
    {2, {6}},
};

}  // namespace

bool CareerRecords::isNinetyPercent(int32_t part, int32_t whole)
{
    // The products are taken in 64 bits so large counts cannot overflow. Fewer than 10 never
    // counts: 9 of 10 passes (90 >= 90), while 8 of 10 fails (80 < 90).
    return whole >= 10 && int64_t(part) * 10 >= int64_t(whole) * 9;
}

std::vector<int32_t> CareerRecords::waveMedals(const GameStatistics& wave)
{
    std::vector<int32_t> earned;
    if (wave.largestMultikill >= 30)
        earned.push_back(0);
    if (isNinetyPercent(wave.coinsCollected, wave.coinsSpawned))
        earned.push_back(1);
    if (isNinetyPercent(wave.shotsImpacted, wave.shotsFired))
        earned.push_back(2);
    if (isNinetyPercent(wave.foodCollected, wave.foodSpawned))
        earned.push_back(3);
    return earned;
}

std::vector<int32_t> CareerRecords::planetMedals(const GameStatistics& planet)
{
    std::vector<int32_t> earned;
    if (isNinetyPercent(planet.enemiesKilled, planet.enemiesSpawned))
        earned.push_back(4);
    if (planet.livesLost == 0)
        earned.push_back(5);
    if (planet.missilesUsed == 0)
        earned.push_back(6);
    // This medal needs power-ups to have appeared, so a planet with none cannot earn it.
    if (planet.powerupsSpawned > 0 && planet.powerupsCollected == 0)
        earned.push_back(7);
    return earned;
}

std::vector<int32_t> CareerRecords::gameMedals(const GameStatistics& game, int32_t difficulty)
{
    std::vector<int32_t> earned;
    // Both game medals need a full game flown, not a shorter run.
    if (game.wavesFlown >= kWavesInAGame && game.missilesUsed == 0)
        earned.push_back(8);
    if (game.wavesFlown >= kWavesInAGame && game.livesLost == 0)
        earned.push_back(9);
    // A difficulty outside 0 to 2 earns no win medal.
    if (difficulty >= 0 && difficulty <= 2)
        earned.push_back(kFirstWinMedal + difficulty);
    return earned;
}

std::vector<int32_t> CareerRecords::unlockAfterWin(ProfileData& profile, int32_t difficulty)
{
    std::vector<int32_t> unlocked;
    // Each tier unlocks at most one feature, so a win at difficulty 2 can unlock up to three. At
    // difficulty 1 with 4 already unlocked, the win unlocks 5 and, if still locked, 0.
    for (const Tier& tier : kTiers) {
        if (difficulty < tier.minimumDifficulty)
            continue;
        for (int32_t feature : tier.order)
            if (!profile.bUnlocked[feature]) {
                profile.bUnlocked[feature] = true;
                unlocked.push_back(feature);
                break;
            }
    }
    return unlocked;
}
