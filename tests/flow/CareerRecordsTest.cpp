#include "flow/CareerRecords.h"

#include "GameFlowWorld.h"

#include "app/GameStatistics.h"
#include "app/ProfileData.h"
#include "core/Packet.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Medals = std::vector<int32_t>;

}  // namespace

// A "90 %" medal needs ten things and nine in ten of them: exactly 9 of 10
// earns it, 8 of 10 and 9 of 9 do not.
TEST(CareerRecordsTest, NinetyPercentIsNineInTenOfAtLeastTen)
{
    const struct {
        int32_t part, whole;
        bool bEarned;
    } cases[] = {{9, 10, true},   {8, 10, false}, {9, 9, false},         {19, 20, true},
                 {18, 20, true},  {17, 20, false}, {10, 10, true},       {0, 0, false},
                 {90, 100, true}, {89, 100, false}, {1900000000, 2000000000, true}};
    for (const auto& row : cases)
        EXPECT_EQ(CareerRecords::isNinetyPercent(row.part, row.whole), row.bEarned) << row.part << "/" << row.whole;
}

TEST(CareerRecordsTest, WavePlanetAndGameMedals)
{
    GameStatistics wave;
    wave.largestMultikill = 30;
    wave.coinsSpawned = 10;
    wave.coinsCollected = 9;
    wave.shotsFired = 100;
    wave.shotsImpacted = 89;
    wave.foodSpawned = 20;
    wave.foodCollected = 19;
    EXPECT_EQ(CareerRecords::waveMedals(wave), (Medals{0, 1, 3}));
    wave.largestMultikill = 29;
    EXPECT_EQ(CareerRecords::waveMedals(wave), (Medals{1, 3}));

    GameStatistics planet;
    planet.enemiesSpawned = 50;
    planet.enemiesKilled = 45;
    EXPECT_EQ(CareerRecords::planetMedals(planet), (Medals{4, 5, 6}));
    planet.powerupsSpawned = 3;
    planet.livesLost = 1;
    planet.missilesUsed = 2;
    EXPECT_EQ(CareerRecords::planetMedals(planet), (Medals{4, 7}));

    GameStatistics game;
    game.wavesFlown = 120;
    EXPECT_EQ(CareerRecords::gameMedals(game, 0), (Medals{8, 9, 10}));
    game.livesLost = 3;
    EXPECT_EQ(CareerRecords::gameMedals(game, 2), (Medals{8, 12}));
    // A game resumed from a checkpoint never flew 120 waves in its record.
    game.wavesFlown = 119;
    game.livesLost = 0;
    EXPECT_EQ(CareerRecords::gameMedals(game, 1), (Medals{11}));
}

// Each tier the difficulty meets unlocks its first feature not yet won.
TEST(CareerRecordsTest, UnlockablesByTierAndDifficulty)
{
    const struct {
        int32_t difficulty;
        std::vector<Medals> wins;  // what each further win unlocks
    } cases[] = {
        {0, {{4}, {5}, {1}, {}}},
        {1, {{4, 0}, {5, 3}, {1, 2}, {}}},
        {2, {{4, 0, 6}, {5, 3}, {1, 2}, {}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.difficulty);
        ProfileData profile;
        for (const Medals& expected : row.wins)
            EXPECT_EQ(CareerRecords::unlockAfterWin(profile, row.difficulty), expected);
    }
}

using CareerRecordsGameTest = GameFlowWorld;

// The last boss falls: lives and missiles are paid, no save game is
// written, the game's medals and the first unlockables of each tier go to
// the profile, the game enters the hall of fame as won (wave 121), and the
// closing story ends the game.
TEST_F(CareerRecordsGameTest, AWonGameOnEachDifficulty)
{
    for (int32_t difficulty = 0; difficulty <= 2; ++difficulty) {
        SCOPED_TRACE(difficulty);
        profiles.resetProfile(profiles.currentProfileIndex);
        profiles.addProfile(u"Ace");
        WorldProfile::setCurrent(&profiles.currentProfile());
        ProfileData& profile = profiles.currentProfile();
        GameController saver;
        saver.local_setWave(120);
        saver.difficulty = difficulty;
        saver.gameStatistics.wavesFlown = 119;
        Packet saved;
        saver.serializeProgress(false, saved);
        // Weapon level 8 is the last boss wave's catch-up level: no power-up
        // falls that the ship could catch as the wave is cleared.
        for (int32_t value : {150000, 3, 0, 2, 1000000, 1000000, 0, 8})
            saved.doInt(value);
        profile.lastWeaponLevel = 8;
        profile.saveSavegamePacket(ProfileData::SAVEGAME_WAVE, saved);
        profile.bHasPlanetSave = true;
        start();
        int32_t scoreInWave = 0;
        int32_t scoreCleared = -1;
        const std::vector<int32_t> seen = statesUntil(
            [&] {
                if (server()->state == GameController::STATE_WAVE_RUNNING)
                    scoreInWave = world->player(0)->score;
                if (server()->state == GameController::STATE_WAVE_CLEARED && scoreCleared < 0)
                    scoreCleared = world->player(0)->score;
                return server()->state == GameController::STATE_END;
            },
            120.0);
        const std::vector<int32_t> ending{GameController::STATE_WAVE_CLEARED, GameController::STATE_SAVE_PROGRESS,
                                          GameController::STATE_VICTORY, GameController::STATE_ENDING,
                                          GameController::STATE_END};
        ASSERT_GE(seen.size(), ending.size());
        EXPECT_EQ(std::vector<int32_t>(seen.end() - 5, seen.end()), ending);
        world->frames(20);
        EXPECT_EQ(world->clients[0]->quitReason, NetRole::QUIT_GAMEOVER);
        // 3 lives x 25000 + 2 missiles x 10000 as the wave is cleared.
        EXPECT_EQ(scoreCleared - scoreInWave, 95000);
        EXPECT_FALSE(profile.bHasWaveSave);
        EXPECT_FALSE(profile.bHasPlanetSave);
        std::array<int32_t, 13> medals{};
        std::copy(std::begin(profile.medalCount), std::end(profile.medalCount), medals.begin());
        // No death and no missile over the whole game: 120 waves flown.
        EXPECT_EQ(medals[8], 1);
        EXPECT_EQ(medals[9], 1);
        for (int32_t win = 0; win <= 2; ++win)
            EXPECT_EQ(medals[size_t(10 + win)], win == difficulty ? 1 : 0);
        const std::vector<std::vector<int32_t>> unlockedByDifficulty{{4}, {4, 0}, {4, 0, 6}};
        for (int32_t feature = 0; feature < 7; ++feature) {
            const auto& expected = unlockedByDifficulty[size_t(difficulty)];
            EXPECT_EQ(profile.bUnlocked[feature], std::find(expected.begin(), expected.end(), feature) != expected.end())
                << feature;
        }
        EXPECT_EQ(profile.statistics.missionsCompleted, 1);
        ASSERT_GE(lastRow, 0);
        EXPECT_EQ(configuration.highScores[lastRow].wave, 121);
        EXPECT_FALSE(configuration.highScores[lastRow].bDebugUsed);
        EXPECT_EQ(configuration.highScores[lastRow].difficulty, difficulty);
        world.reset();
        configuration.resetHighScores();
    }
}

// A game with a debug-key use earns nothing and adds nothing to the
// lifetime statistics, but enters the hall of fame marked as not clean.
TEST_F(CareerRecordsGameTest, AnUncleanGameEntersTheHallOfFameMarked)
{
    ProfileData& profile = profiles.currentProfile();
    GameController saver;
    saver.local_setWave(120);
    saver.cheatCount = 1;
    saver.gameStatistics.wavesFlown = 119;
    Packet saved;
    saver.serializeProgress(false, saved);
    for (int32_t value : {150000, 3, 0, 2, 1000000, 1000000, 0, 5})
        saved.doInt(value);
    profile.saveSavegamePacket(ProfileData::SAVEGAME_WAVE, saved);
    start();
    ASSERT_TRUE(playToState(GameController::STATE_END, 120.0));
    for (int32_t count : profile.medalCount)
        EXPECT_EQ(count, 0);
    for (bool bUnlocked : profile.bUnlocked)
        EXPECT_FALSE(bUnlocked);
    EXPECT_EQ(profile.statistics.missionsFlown, 0);
    ASSERT_GE(lastRow, 0);
    EXPECT_TRUE(configuration.highScores[lastRow].bDebugUsed);
}
