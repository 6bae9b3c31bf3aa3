// gamesim: runs a whole game on one computer in one process (GameSimulation)
// and prints what happened.
//
// When a wave is built it prints its line, "wave W: planet P, wave I of the
// planet, WHAT, N enemies, music M, stars S": what built it, the leaf
// enemies its build registered (none on a boss wave), the music and the
// stars' y speed on the client. Every wave is checked on both roles: the
// client's build must register the same objects under the same UIDs and
// parents and leave the same UID counter and network generator as the
// server's; a wave that differs fails the run. The client plays the story
// scenes the game flow shows in simulated time, a line each.
//
//   gamesim [--new | --resume | --resume-at WAVE] [--difficulty 0..2] [--autokill]
//           [--waves FIRST-LAST] [--seed N] [--data FOLDER] [--max-seconds S]
//           [--lossy] [--fight] [--players 1..4] [--join-at SECONDS]
//           [--break-world server-draw|client-object] [--play-back]
//           [--unhurtable-enemy]
//
// --new ignores any save; --resume continues the profile's wave save (or its
// planet checkpoint) found in the data folder (--data); --resume-at writes a
// wave save at that wave first. --waves starts at FIRST (a save there) and
// stops once LAST is cleared. --max-seconds stops the run after that much
// simulated play (20,000 s by default). --autokill destroys every enemy in
// play on the server each frame, so that the game runs through. --lossy puts
// a bad line between the server and the client: 30 % loss, 200 +- 100 ms.
// --fight has pilots fly the ships and fire their weapons: every enemy and boss dies
// of its hits, through its own death handling; a player about to run out of
// ships is given more, so that the game reaches its end, and the final line
// says how many. A fought game in which no enemy is hurt or killed and the
// game's state does not change for twenty simulated minutes has stalled: it
// stops with a line that names the wave, its boss and the enemies left
// alive, and the program exits with status 3 (1 for any other failure, 2
// for bad options). --unhurtable-enemy plants such a stall: the first enemy
// in play of the first running wave takes no damage. --players starts the game with that many players, each
// on a client of its own (one by default); --join-at brings one more into
// the running game at that simulated second. --break-world spoils the world on purpose as the
// first wave runs (a draw from the server's network generator alone, or an
// object on the client alone): the next wave must be found to differ.
// --play-back records the first player's view of the game, as the game
// records it, and once the game has stopped and settled plays it back on a
// fresh client: the viewer must end with the recorded client's world and
// score, and no boss left in it.

#include "GameSimulation.h"

#include "flow/GameController.h"
#include "world/PlayerInfo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Options = GameSimulation::Options;

constexpr int32_t kMostPlayers = PlayerInfo::kMaxPlayers;

int usage(const char* why)
{
    std::fprintf(stderr, "gamesim: %s\n", why);
    std::fprintf(stderr,
                 "usage: gamesim [--new | --resume | --resume-at WAVE] [--difficulty 0..2] [--autokill]\n"
                 "               [--waves FIRST-LAST] [--seed N] [--data FOLDER] [--max-seconds S]\n"
                 "               [--lossy] [--fight] [--players 1..4] [--join-at SECONDS]\n"
                 "               [--break-world server-draw|client-object] [--play-back]\n"
                 "               [--unhurtable-enemy]\n");
    return 2;
}

bool parseInt(const char* text, int32_t low, int32_t high, int32_t& value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (!text[0] || *end || parsed < low || parsed > high)
        return false;
    value = int32_t(parsed);
    return true;
}

// The options, or why not.
const char* parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        int32_t number = 0;
        if (option == "--new") {
            options.bNew = true;
        } else if (option == "--resume") {
            options.bNew = false;
        } else if (option == "--autokill") {
            options.bAutokill = true;
        } else if (option == "--lossy") {
            options.bLossy = true;
        } else if (option == "--break-world" && value &&
                   (std::string(value) == "server-draw" || std::string(value) == "client-object")) {
            options.breakWorld = value;
            ++i;
        } else if (option == "--unhurtable-enemy") {
            options.bUnhurtableEnemy = true;
        } else if (option == "--play-back") {
            options.bPlayBack = true;
        } else if (option == "--fight") {
            options.bFight = true;
        } else if (option == "--players" && value && parseInt(value, 1, kMostPlayers, number)) {
            options.players = number;
            ++i;
        } else if (option == "--join-at" && value && parseInt(value, 0, 1000000, number)) {
            options.joinAt = number;
            ++i;
        } else if (option == "--resume-at" && value && parseInt(value, 0, GameController::kLastWave, number)) {
            options.resumeAt = number;
            options.bNew = false;
            ++i;
        } else if (option == "--difficulty" && value && parseInt(value, 0, GameController::kMaxDifficulty, number)) {
            options.difficulty = number;
            ++i;
        } else if (option == "--seed" && value && parseInt(value, 0, 0x7FFFFFFF, number)) {
            options.seed = uint32_t(number);
            ++i;
        } else if (option == "--max-seconds" && value && parseInt(value, 1, 1000000, number)) {
            options.maxSeconds = number;
            ++i;
        } else if (option == "--data" && value) {
            options.dataFolder = value;
            ++i;
        } else if (option == "--waves" && value) {
            const char* dash = std::strchr(value, '-');
            if (!dash)
                return "--waves needs FIRST-LAST";
            const std::string first(value, dash);
            if (!parseInt(first.c_str(), 0, GameController::kLastWave, options.firstWave) ||
                !parseInt(dash + 1, options.firstWave, GameController::kLastWave, options.lastWave))
                return "--waves needs FIRST-LAST within 0..120, FIRST <= LAST";
            if (options.firstWave > 0) {
                options.resumeAt = options.firstWave;
                options.bNew = false;
            }
            ++i;
        } else {
            return "unknown option or bad value";
        }
    }
    if (options.joinAt >= 0.0 && options.players >= kMostPlayers)
        return "--join-at needs a place for one more player: --players 3 at most";
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    // A line at a time, so that a long game can be watched as it goes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options options;
    if (const char* why = parse(argc, argv, options))
        return usage(why);
    GameSimulation simulation(options);
    if (!simulation.begin())
        return 1;
    return simulation.finish(simulation.playToEnd());
}
