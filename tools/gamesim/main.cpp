// gamesim: runs a whole game on one computer in one process, headless and as
// fast as the machine goes: the server role and the client role over the
// emulated loopback, the game's own controller and world, on a clock stepped
// 100 times a second, with a fresh profile in a temporary data folder. It
// prints one line per state change and per wave, and a last line with the
// final state, why the game ended, the saves written, the medals earned, the
// wall time and the simulated time.
//
// When a wave is built it prints its line, "wave W: planet P, wave I of the
// planet, WHAT, N enemies, music M, stars S": what built it, the leaf
// enemies its build registered (none on a boss wave), the music and the
// stars' y speed on the client. Every wave is checked on both roles: the
// client's build must register the same objects under the same UIDs and
// parents and leave the same UID counter and network generator as the
// server's; a wave that differs fails the run.
//
//   gamesim [--new | --resume | --resume-at WAVE] [--difficulty 0..2] [--autokill]
//           [--waves FIRST-LAST] [--seed N] [--targets N] [--data FOLDER] [--max-seconds S]
//           [--lossy]
//
// --new ignores any save; --resume continues the profile's wave save (or its
// planet checkpoint) found in the data folder (--data); --resume-at writes a
// wave save at that wave first. --waves starts at FIRST (a save there) and
// stops once LAST is cleared. --autokill destroys every enemy in play on the
// server each frame, so that the game runs through. --lossy puts a bad line
// between the server and the client: 30 % loss, 200 +- 100 ms. Waves the
// controller has no generator for yet are stand-ins (a row of targets each).

#include "StandInWaves.h"
#include "WaveCensus.h"

#include "app/GameConfiguration.h"
#include "app/ProfileData.h"
#include "app/ProfileManager.h"
#include "core/GlobalRandom.h"
#include "core/Packet.h"
#include "flow/GameController.h"
#include "flow/GameFlowServices.h"
#include "support/EnemySprites.h"
#include "support/HeadlessEngine.h"
#include "support/LockstepWorld.h"
#include "support/ShellResources.h"
#include "support/SpriteSheet.h"
#include "text/Language.h"
#include "world/TouchButtons.h"
#include "world/WorldProfile.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

struct Options {
    bool bNew = true;
    int32_t resumeAt = -1;
    int32_t difficulty = 0;
    bool bAutokill = false;
    int32_t firstWave = -1;
    int32_t lastWave = -1;
    uint32_t seed = 1;
    int32_t targets = 5;
    std::string dataFolder;
    double maxSeconds = 20000.0;
    bool bLossy = false;
};

const char* const kStateNames[] = {"NONE",          "START",        "PLANET_INTRO", "ARRIVE",          "EN_ROUTE",
                                   "NEXT_WAVE",     "WAVE_START",   "WAVE_RUNNING", "WAVE_CLEARED",    "SAVE_PROGRESS",
                                   "SYSTEM_CLEAR",  "WARP_OUT",     "NEXT_PLANET",  "GAME_OVER_DELAY", "GAME_OVER",
                                   "VICTORY",       "ENDING",       "GAME_OVER_END", "END"};

const char* stateName(int32_t state)
{
    return state >= 0 && state < int32_t(std::size(kStateNames)) ? kStateNames[state] : "?";
}

int usage(const char* why)
{
    std::fprintf(stderr, "gamesim: %s\n", why);
    std::fprintf(stderr,
                 "usage: gamesim [--new | --resume | --resume-at WAVE] [--difficulty 0..2] [--autokill]\n"
                 "               [--waves FIRST-LAST] [--seed N] [--targets N] [--data FOLDER] [--max-seconds S]\n"
                 "               [--lossy]\n");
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
        } else if (option == "--targets" && value && parseInt(value, 0, 100, number)) {
            options.targets = number;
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
    return nullptr;
}

std::string fileBytes(const std::u16string& path)
{
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A wave save at the start of the wave: the controller's part, then a
// player with five lives, three missiles and the default weapon.
void writeWaveSave(ProfileData& profile, int32_t wave, int32_t difficulty)
{
    static constexpr int32_t kExtraLifeSteps[3] = {1000000, 3000000, 10000000};
    GameController saver;
    saver.local_setWave(wave);
    saver.difficulty = difficulty;
    saver.gameProgress = float(wave) / float(GameController::kLastWave);
    saver.planetProgress = std::max(0.0f, float(saver.planet - 1) / 11.0f);
    Packet packet;
    saver.serializeProgress(false, packet);
    const int32_t step = kExtraLifeSteps[difficulty];
    for (int32_t value : {0, 5, 0, 3, step, step, 0, 0})
        packet.doInt(value);
    profile.saveSavegamePacket(ProfileData::SAVEGAME_WAVE, packet);
}

int32_t medalSum(const ProfileData& profile)
{
    int32_t sum = 0;
    for (int32_t count : profile.medalCount)
        sum += count;
    return sum;
}

// The sprites the star background, the pick-ups, the enemies and their loot
// look up, image-less.
void addWorldSprites(ResourceManager& resources, KivBase& holder)
{
    addEnemySprites(resources, holder);
    const struct {
        const char16_t* name;
        int32_t frames, width, height;
    } sprites[] = {{u"starfield", 1, 256, 256}, {u"starfieldHyperspace", 1, 256, 256}, {u"atom", 8, 24, 24},
                   {u"circleBlur", 5, 32, 32},  {u"giftbox", 8, 24, 24},                {u"giftbow", 8, 24, 24},
                   {u"warningStrip", 1, 64, 16}, {u"coin", 8, 16, 16},                  {u"food", 9, 24, 24},
                   {u"redherring", 1, 24, 24}};
    for (const auto& sprite : sprites)
        addTestSprite(resources, holder, sprite.name, sprite.frames, sprite.width, sprite.height);
}

class Simulation {
public:
    explicit Simulation(const Options& options) : options(options) {}

    int run()
    {
        // The engine brings a fresh data folder of its own; --data names
        // another one.
        if (!options.dataFolder.empty())
            ::setenv("XDG_DATA_HOME", options.dataFolder.c_str(), 1);
        engine.start();
        engine.engine->pLanguage->setCurrentLanguage(LANGUAGE_ENGLISH);
        ResourceManager& resources = *engine.engine->pResourceManager;
        shell.load(*engine.engine->pFileManager, resources);
        addWorldSprites(resources, spriteHolder);
        randomSeed = options.seed;

        auto configuration = std::make_unique<GameConfiguration>();
        auto profiles = std::make_unique<ProfileManager>();
        if (profiles->countProfiles() == 0)
            profiles->addProfile(u"gamesim");
        ProfileData& profile = profiles->currentProfile();
        profile.difficulty = options.difficulty;
        if (options.bNew) {
            profile.bHasWaveSave = false;
            profile.bHasPlanetSave = false;
        }
        if (options.resumeAt >= 0) {
            writeWaveSave(profile, options.resumeAt, options.difficulty);
            profile.bHasPlanetSave = false;
        }
        WorldProfile::setCurrent(&profile);
        GameFlowServices& services = gameFlowServices();
        services.pConfiguration = configuration.get();
        services.pProfiles = profiles.get();
        services.pLastHighScoreRank = &lastRow;
        services.saveUserData = [&] {
            profiles->save();
            configuration->save();
        };
        StandInWaves::install(options.targets);
        const int32_t medalsBefore = medalSum(profile);
        savedBytes = {fileBytes(profile.getSavegameFile(0)), fileBytes(profile.getSavegameFile(1))};

        const auto wallStart = std::chrono::steady_clock::now();
        std::string reason = finishGame(profile);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        census.finish();

        GameController* controller = server();
        const int32_t state = controller ? controller->state : 0;
        const int32_t quit = world ? world->clients[0]->quitReason : 0;
        std::printf("waves built alike on both roles: %d, differing: %d\n", census.wavesAlike, census.wavesDiffering);
        std::printf("final: state %d %s, quit %d (%s), last wave %d, won %s, saves wave %d planet %d, medals %d, "
                    "wall %.2f s, simulated %.1f s\n",
                    state, stateName(state), quit, reason.c_str(), lastBuiltWave, bWon ? "yes" : "no", savesWritten[0],
                    savesWritten[1], medalSum(profile) - medalsBefore, wall, simulated);
        std::fflush(stdout);

        world.reset();
        gameFlowServices() = GameFlowServices{};
        WorldProfile::setCurrent(nullptr);
        TouchButtons::clear();
        profiles.reset();
        configuration.reset();
        spriteHolder.destroyChildren();
        shell.unload();
        engine.stop();
        const bool bFinished = state == GameController::STATE_END || reason == "wave range done";
        return bFinished && census.wavesDiffering == 0 ? 0 : 1;
    }

private:
    GameController* server()
    {
        return world ? dynamic_cast<GameController*>(world->worldController(*world->server)) : nullptr;
    }

    // Plays until the game ends, the wave range is done or the time runs
    // out; why it stopped.
    std::string finishGame(ProfileData& profile)
    {
        const LineConditions line = options.bLossy ? LineConditions{0.3, 0.2, 0.1} : LineConditions{};
        world = std::make_unique<LockstepWorld>(1, NetRole::GAME_LOCAL, line, GameController::make);
        int32_t previousState = -1;
        for (;;) {
            GameController* controller = server();
            if (controller && controller->state != previousState) {
                noteStateChange(*controller, previousState, profile);
                previousState = controller->state;
            }
            if (world->clients[0]->quitReason != 0)
                return world->clients[0]->getQuitReasonText().empty() ? "ended" : quitText(world->clients[0]->quitReason);
            if (options.lastWave >= 0 && controller && controller->wave > options.lastWave)
                return "wave range done";
            if (simulated >= options.maxSeconds)
                return "time limit";
            // Only a running wave is shot down: the client has built it by then.
            if (options.bAutokill && controller && controller->state == GameController::STATE_WAVE_RUNNING)
                world->killReleasedEnemies();
            census.beforeFrame(*world);
            world->frame();
            census.afterFrame(*world);
            simulated += LockstepWorld::kFrame;
        }
    }

    static std::string quitText(int32_t reason)
    {
        switch (reason) {
        case NetRole::QUIT_USER: return "user quit";
        case NetRole::QUIT_DISCONNECTED: return "disconnected";
        case NetRole::QUIT_GAMEOVER: return "game over";
        case NetRole::QUIT_PLAYBACK_FINISHED: return "playback finished";
        case NetRole::QUIT_EMERGENCY: return "emergency exit";
        default: return "unknown";
        }
    }

    void noteStateChange(GameController& controller, int32_t previousState, ProfileData& profile)
    {
        std::printf("%9.2f state %2d %-15s wave %3d planet %2d\n", simulated, controller.state,
                    stateName(controller.state), controller.wave, controller.planet);
        if (controller.state == GameController::STATE_NEXT_WAVE) {
            lastBuiltWave = controller.wave;
            std::printf("%9.2f wave %d built\n", simulated, controller.wave);
        }
        if (controller.state == GameController::STATE_WAVE_CLEARED)
            std::printf("%9.2f wave %d cleared\n", simulated, controller.wave - 1);
        if (controller.state == GameController::STATE_VICTORY)
            bWon = true;
        if (previousState == GameController::STATE_SAVE_PROGRESS)
            for (int slot = 0; slot < 2; ++slot) {
                std::string bytes = fileBytes(profile.getSavegameFile(slot));
                if (bytes != savedBytes[size_t(slot)]) {
                    savesWritten[size_t(slot)]++;
                    savedBytes[size_t(slot)] = std::move(bytes);
                }
            }
    }

    const Options& options;
    HeadlessEngine engine;
    ShellResources shell;
    KivBase spriteHolder;
    std::unique_ptr<LockstepWorld> world;
    WaveCensus census;
    int32_t lastRow = -1;
    int32_t lastBuiltWave = -1;
    bool bWon = false;
    double simulated = 0.0;
    std::array<int32_t, 2> savesWritten{};
    std::array<std::string, 2> savedBytes;
};

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (const char* why = parse(argc, argv, options))
        return usage(why);

    int result = 0;
    {
        Simulation simulation(options);
        result = simulation.run();
    }
    return result;
}
