#pragma once
// A whole game on one computer in one process, headless and as fast as the
// machine goes: the server role and one client over the emulated loopback,
// the game's own controller and world, on a clock stepped 100 times a
// second, with a fresh profile in a temporary data folder. It prints one
// line per state change and per wave (with the wave census's checks), and a
// last line with the final state, why the game ended, the saves written,
// the medals earned, the wall time and the simulated time. The simulator
// program plays it to the end; a benchmark steps it frame by frame.

#include "StoryScenes.h"
#include "WaveCensus.h"

#include "app/GameConfiguration.h"
#include "app/ProfileManager.h"
#include "core/KivBase.h"
#include "support/HeadlessEngine.h"
#include "support/LockstepWorld.h"
#include "support/ShellResources.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameController;
class ProfileData;

class GameSimulation {
public:
    struct Options {
        bool bNew = true;
        int32_t resumeAt = -1;
        int32_t difficulty = 0;
        bool bAutokill = false;
        int32_t firstWave = -1;
        int32_t lastWave = -1;
        uint32_t seed = 1;
        std::string dataFolder;
        double maxSeconds = 20000.0;
        bool bLossy = false;
        // The players, each on a client of their own, and the kind of game
        // they play; a saved wave is resumed only by a local game.
        int players = 1;
        int32_t gameType = NetRole::GAME_LOCAL;
        // Where the lines go.
        std::FILE* lines = stdout;
    };

    explicit GameSimulation(const Options& options);
    ~GameSimulation();

    // Starts the engine, the profile (with a wave save when resuming at a
    // wave) and the world: the game begins.
    void begin();
    // One frame of the game, the running wave shot down on autokill; with
    // tickSeconds, each role's tick time, the server's first.
    void frame(std::vector<double>* tickSeconds = nullptr);
    // Plays until the game ends, the wave range is done or the time runs
    // out; why it stopped.
    std::string playToEnd();
    // Prints the census and the final line; the program's exit code: 0 when
    // the game reached its end (or the wave range) with every wave alike.
    int finish(const std::string& reason);

    // A wave save at the start of the wave in the profile: the
    // controller's part, then a player with five lives, three missiles and
    // the default weapon.
    static void writeWaveSave(ProfileData& profile, int32_t wave, int32_t difficulty);

    GameController* server();
    GameController* client();
    LockstepWorld& lockstep() { return *world; }

private:
    void noteStateIfChanged();
    void noteStateChange(GameController& controller, int32_t stateBefore);

    Options options;
    HeadlessEngine engine;
    ShellResources shell;
    KivBase spriteHolder;
    StoryScenes story;
    std::unique_ptr<GameConfiguration> configuration;
    std::unique_ptr<ProfileManager> profiles;
    std::unique_ptr<LockstepWorld> world;
    WaveCensus census;
    std::chrono::steady_clock::time_point wallStart;
    int32_t medalsBefore = 0;
    int32_t previousState = -1;
    int32_t lastRow = -1;
    int32_t lastBuiltWave = -1;
    bool bWon = false;
    double simulated = 0.0;
    std::array<int32_t, 2> savesWritten{};
    std::array<std::string, 2> savedBytes;
};
