#pragma once
// A whole game on one computer in one process, headless and as fast as the
// machine goes: the program as qz7 assembles it, started to its main menu
// (everything loaded, the game's parts installed) with a fresh profile in a
// temporary data folder, then the game's own server and clients over the
// emulated loopback on a clock stepped 100 times a second. It prints one
// line per state change and per wave (with the wave census's checks), and a
// last line with the final state, why the game ended, the saves written,
// the medals earned, the wall time and the simulated time, and, in a fought
// game, the shots and hits, the pick-ups taken, the lives lost and topped
// up and every boss fought (a line before it names the slowest wave and
// each that ran for more than a few minutes); when the first player's view is recorded, one
// more on its playback (RecordedView). The simulator program plays it to the
// end; a benchmark steps it frame by frame.

#include "BossFights.h"
#include "Pilot.h"
#include "RecordedView.h"
#include "StoryScenes.h"
#include "WaveCensus.h"

#include "headless/HeadlessGame.h"
#include "net/NetRole.h"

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
        // The pilots fly the ships and fire their weapons; the enemies die
        // of the hits they take.
        bool bFight = false;
        int32_t firstWave = -1;
        int32_t lastWave = -1;
        uint32_t seed = 1;
        std::string dataFolder;
        // The run stops after this much simulated play, whether or not the
        // game still clears its waves: a fought game that stalls is stopped
        // long before by the stall guard (kStallSeconds). A stalled CI game
        // reaches it in minutes of wall time; every game of a sweep on a
        // clean line won within 13,100 s, while over the bad line (bLossy) a
        // new game with one player at the hardest difficulty took
        // 30,000-56,000 s and needs a higher limit.
        double maxSeconds = 20000.0;
        bool bLossy = false;
        // The players, each on a client of their own, and the kind of game
        // they play; a saved wave is resumed only by a local game.
        int players = 1;
        int32_t gameType = NetRole::GAME_LOCAL;
        // A further player joins the running game at this simulated second
        // (none when negative).
        double joinAt = -1.0;
        // Breaks the world on purpose as the first wave runs, to prove the
        // checks catch it: "server-draw" draws from the server's network
        // generator alone, "client-object" registers an object on the
        // client alone.
        std::string breakWorld;
        // A stall planted on purpose, to prove the stall guard: the first
        // enemy in play of the first running wave takes no damage, on every
        // machine.
        bool bUnhurtableEnemy = false;
        // The first player's view is recorded from the start and, once the
        // game has stopped, played back on a fresh client and compared.
        bool bPlayBack = false;
        // Where the lines go.
        std::FILE* lines = stdout;
    };

    // A fought game in which no enemy was hurt or killed and the game's
    // state did not change for this much simulated play has stalled: it is
    // stopped with a report. Its longest such stretch is printed at its end:
    // in every won game measured (the CI's six, and a new game over the bad
    // line at the hardest difficulty that took 35,718 s) it was the
    // victory's story, 314 s; in the fought single waves at most 14 s.
    static constexpr double kStallSeconds = 1200.0;
    // The program's exit code for a stalled game.
    static constexpr int kStalledStatus = 3;

    explicit GameSimulation(const Options& options);
    ~GameSimulation();

    // Starts the program to its main menu, the profile (with a wave save
    // when resuming at a wave) and the world: the game begins. False, with
    // the reason printed, when the program did not start.
    bool begin();
    // One frame of the game: the running wave shot down on autokill, the
    // pilots' controls in a fought game; with tickSeconds, each role's tick
    // time, the server's first.
    void frame(std::vector<double>* tickSeconds = nullptr);
    // Why the game is over (it ended, the wave range is done, the fought
    // game stalled or the time ran out); empty while it goes on.
    std::string whyStop();
    // Plays until whyStop has a reason, and returns it.
    std::string playToEnd();
    // Prints the census and the final line; the program's exit code: 0 when
    // the game reached its end (or the wave range) with every wave alike,
    // kStalledStatus when it stalled, else 1.
    int finish(const std::string& reason);

    // A wave save at the start of the wave in the profile: the
    // controller's part, then a player with five lives, three missiles and
    // the default weapon.
    static void writeWaveSave(ProfileData& profile, int32_t wave, int32_t difficulty);

    GameController* server();
    GameController* client();
    LoopbackWorld& lockstep() { return *world; }
    const BossFights& bosses() const { return bossFights; }

private:
    void noteStateIfChanged();
    void noteStateChange(GameController& controller, int32_t stateBefore);
    // unfinished: "" for a cleared wave, else what follows its time.
    void noteWaveTime(double seconds, const char* unfinished);
    // In a fought game: the pilots' controls, a late player's arrival and
    // the lives of a player about to run out topped up.
    void flyPilots();
    void topUpLives();
    void breakWorldOnce();
    void makeAnEnemyUnhurtableOnce();
    // In a fought game: when an enemy was last hurt or killed or the game's
    // state changed, and the longest stretch without any of it.
    void noteProgress();
    void printTargetsLeft();
    // The stall's report: for how long, the wave, its boss and the enemies
    // left alive on the server, counted by kind.
    void printStall();
    // After the victory, until every machine holds the same world or half a
    // minute passed: once every machine has stopped its world for the
    // victory's story, the whole world compared, objects and counters.
    void checkWorldAfterVictory();
    bool everyWorldStoppedForTheStory();
    // The comparer's report on the stopped worlds; empty when alike.
    std::string compareStoppedWorlds();

    // A data folder of the run's own when none is named, removed after the
    // program has closed.
    struct ScratchFolder {
        std::string path;
        ~ScratchFolder();
    };

    Options options;
    ScratchFolder scratch;
    HeadlessProgram program;
    StoryScenes story;
    RecordedView recordedView;
    std::unique_ptr<HeadlessGameWorld> world;
    WaveCensus census;
    BossFights bossFights;
    std::vector<Pilot> pilots;
    std::chrono::steady_clock::time_point wallStart;
    int32_t medalsBefore = 0;
    int32_t previousState = -1;
    int32_t lastBuiltWave = -1;
    int32_t livesToppedUp = 0;
    bool bWon = false;
    bool bJoined = false;
    bool bWorldBroken = false;
    bool bUnhurtablePlanted = false;
    double wonAt = -1.0;
    // How long each wave ran, from its start to its clearing: the slowest,
    // and every one that ran longer than a few minutes of play.
    int32_t runningWave = -1;
    double runningSince = 0.0;
    int32_t slowestWave = -1;
    double slowestSeconds = 0.0;
    std::string slowWaves;
    // The server's state, wave, damage dealt and enemies killed at the last
    // progress, and when that was.
    std::array<int32_t, 4> progressSeen{-1, -1, -1, -1};
    double progressAt = 0.0;
    double longestStretch = 0.0;
    int32_t longestStretchWave = -1;
    // The whole world's comparison after the victory: empty when alike.
    std::string endReport = "not checked";
    double simulated = 0.0;
    std::array<int32_t, 2> savesWritten{};
    std::array<std::string, 2> savedBytes;
};
