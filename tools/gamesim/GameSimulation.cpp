#include "GameSimulation.h"

#include "app/ProfileData.h"
#include "core/GlobalRandom.h"
#include "core/Packet.h"
#include "flow/GameController.h"
#include "flow/GameFlowServices.h"
#include "support/EnemySprites.h"
#include "support/SpriteSheet.h"
#include "text/Language.h"
#include "world/TouchButtons.h"
#include "world/WorldProfile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

const char* const kStateNames[] = {"NONE",          "START",        "PLANET_INTRO", "ARRIVE",          "EN_ROUTE",
                                   "NEXT_WAVE",     "WAVE_START",   "WAVE_RUNNING", "WAVE_CLEARED",    "SAVE_PROGRESS",
                                   "SYSTEM_CLEAR",  "WARP_OUT",     "NEXT_PLANET",  "GAME_OVER_DELAY", "GAME_OVER",
                                   "VICTORY",       "ENDING",       "GAME_OVER_END", "END"};

const char* stateName(int32_t state)
{
    return state >= 0 && state < int32_t(std::size(kStateNames)) ? kStateNames[state] : "?";
}

std::string fileBytes(const std::u16string& path)
{
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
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

std::string quitText(int32_t reason)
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

}  // namespace

void GameSimulation::writeWaveSave(ProfileData& profile, int32_t wave, int32_t difficulty)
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

GameSimulation::GameSimulation(const Options& options) : options(options)
{
    census.lines = options.lines;
}

GameSimulation::~GameSimulation()
{
    world.reset();
    gameFlowServices() = GameFlowServices{};
    WorldProfile::setCurrent(nullptr);
    TouchButtons::clear();
    profiles.reset();
    configuration.reset();
    spriteHolder.destroyChildren();
    story.uninstall();
    shell.unload();
    engine.stop();
}

void GameSimulation::begin()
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
    story.install();
    randomSeed = options.seed;

    configuration = std::make_unique<GameConfiguration>();
    profiles = std::make_unique<ProfileManager>();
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
    services.saveUserData = [this] {
        profiles->save();
        configuration->save();
    };
    medalsBefore = medalSum(profile);
    savedBytes = {fileBytes(profile.getSavegameFile(0)), fileBytes(profile.getSavegameFile(1))};

    wallStart = std::chrono::steady_clock::now();
    const LineConditions line = options.bLossy ? LineConditions{0.3, 0.2, 0.1} : LineConditions{};
    world = std::make_unique<LockstepWorld>(options.players, options.gameType, line, GameController::make);
    noteStateIfChanged();
}

GameController* GameSimulation::server()
{
    return world ? dynamic_cast<GameController*>(world->worldController(*world->server)) : nullptr;
}

GameController* GameSimulation::client()
{
    return world ? dynamic_cast<GameController*>(world->worldController(*world->clients[0])) : nullptr;
}

void GameSimulation::frame(std::vector<double>* tickSeconds)
{
    GameController* controller = server();
    // Only a running wave is shot down: the client has built it by then.
    if (options.bAutokill && controller && controller->state == GameController::STATE_WAVE_RUNNING)
        world->killReleasedEnemies();
    census.beforeFrame(*world);
    world->frame(tickSeconds);
    census.afterFrame(*world);
    simulated += LockstepWorld::kFrame;
    story.afterFrame(*world, simulated);
    noteStateIfChanged();
}

void GameSimulation::noteStateIfChanged()
{
    GameController* controller = server();
    if (controller && controller->state != previousState) {
        noteStateChange(*controller, previousState);
        previousState = controller->state;
    }
}

std::string GameSimulation::playToEnd()
{
    for (;;) {
        GameController* controller = server();
        if (world->clients[0]->quitReason != 0)
            return world->clients[0]->getQuitReasonText().empty() ? "ended" : quitText(world->clients[0]->quitReason);
        if (options.lastWave >= 0 && controller && controller->wave > options.lastWave)
            return "wave range done";
        if (simulated >= options.maxSeconds)
            return "time limit";
        frame();
    }
}

int GameSimulation::finish(const std::string& reason)
{
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    census.finish();
    GameController* controller = server();
    const int32_t state = controller ? controller->state : 0;
    const int32_t quit = world ? world->clients[0]->quitReason : 0;
    std::fprintf(options.lines, "waves built alike on both roles: %d, differing: %d\n", census.wavesAlike,
                 census.wavesDiffering);
    std::fprintf(options.lines,
                 "final: state %d %s, quit %d (%s), last wave %d, won %s, saves wave %d planet %d, medals %d, "
                 "wall %.2f s, simulated %.1f s\n",
                 state, stateName(state), quit, reason.c_str(), lastBuiltWave, bWon ? "yes" : "no", savesWritten[0],
                 savesWritten[1], medalSum(profiles->currentProfile()) - medalsBefore, wall, simulated);
    std::fflush(options.lines);
    const bool bFinished = state == GameController::STATE_END || reason == "wave range done";
    return bFinished && census.wavesDiffering == 0 ? 0 : 1;
}

void GameSimulation::noteStateChange(GameController& controller, int32_t stateBefore)
{
    std::fprintf(options.lines, "%9.2f state %2d %-15s wave %3d planet %2d\n", simulated, controller.state,
                 stateName(controller.state), controller.wave, controller.planet);
    if (controller.state == GameController::STATE_NEXT_WAVE) {
        lastBuiltWave = controller.wave;
        std::fprintf(options.lines, "%9.2f wave %d built\n", simulated, controller.wave);
    }
    if (controller.state == GameController::STATE_WAVE_CLEARED)
        std::fprintf(options.lines, "%9.2f wave %d cleared\n", simulated, controller.wave - 1);
    if (controller.state == GameController::STATE_VICTORY)
        bWon = true;
    if (stateBefore == GameController::STATE_SAVE_PROGRESS)
        for (int slot = 0; slot < 2; ++slot) {
            std::string bytes = fileBytes(profiles->currentProfile().getSavegameFile(slot));
            if (bytes != savedBytes[size_t(slot)]) {
                savesWritten[size_t(slot)]++;
                savedBytes[size_t(slot)] = std::move(bytes);
            }
        }
}
