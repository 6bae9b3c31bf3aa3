/*
 * Runs one headless game from the main menu to a stop reason and reports it: begin prepares the
 * data folder, profile and world; frame drives one simulated frame, with the optional test actions
 * before the step and the bookkeeping after it; playToEnd repeats frames until whyStop gives a
 * reason; finish prints the summary and picks the exit status. The server's state changes drive
 * most counters: waves built, running and cleared, saves written, the victory. After a victory
 * every machine's world is compared each frame until they agree or thirty simulated seconds pass.
 */
#include "GameSimulation.h"

#include "app/Global.h"
#include "app/ProfileData.h"
#include "app/ProfileManager.h"
#include "core/GlobalRandom.h"
#include "core/Packet.h"
#include "flow/GameController.h"
#include "core/ChildIterator.h"
#include "enemies/Enemy.h"
#include "world/ComponentRef.h"
#include "world/HitCircle.h"
#include "world/MyRootObject.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"
#include "world/WorldProfile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

// Indexed by the controller's state numbers, so the order must follow the states' values;
// stateName gives "?" for any other number.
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
    // A missing file reads as an empty string, so a save that appears also counts as changed.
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
    // Indexed by difficulty, which must be 0..2.
    static constexpr int32_t kExtraLifeSteps[3] = {1000000, 3000000, 10000000};
    GameController saver;
    // A fresh controller set to the wave serializes the progress; planetProgress counts the
    // planets before the current one out of eleven, never below zero.
    saver.local_setWave(wave);
    saver.difficulty = difficulty;
    saver.gameProgress = float(wave) / float(GameController::kLastWave);
    saver.planetProgress = std::max(0.0f, float(saver.planet - 1) / 11.0f);
    Packet packet;
    saver.serializeProgress(false, packet);
    const int32_t step = kExtraLifeSteps[difficulty];
    // Eight ints follow the progress in the packet, two of them the difficulty's extra-life step.
    for (int32_t value : {0, 5, 0, 3, step, step, 0, 0})
        packet.doInt(value);
    profile.saveSavegamePacket(ProfileData::SAVEGAME_WAVE, packet);
}

GameSimulation::ScratchFolder::~ScratchFolder()
{
    // Removes the temporary folder with its contents, only when one was made.
    if (!path.empty())
        std::filesystem::remove_all(path);
}

GameSimulation::GameSimulation(const Options& options) : options(options)
{
    census.lines = options.lines;
    if (options.dataFolder.empty()) {
        // mkdtemp fills in the X's in place; when it fails the path stays empty and begin sets no
        // folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "gamesim-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            scratch.path = pattern;
    }
}

GameSimulation::~GameSimulation()
{
    // The world goes before any member is destroyed.
    world.reset();
}

namespace {

ProfileData& currentProfile()
{
    return Global::active()->profiles.currentProfile();
}

}  // namespace

bool GameSimulation::begin()
{
    // The program makes its data folder in the run's own, or in the one
    // --data names.
    const std::string folder = options.dataFolder.empty() ? scratch.path : options.dataFolder;
    // Set before the program starts so its data folder lands there; with no folder the environment
    // is left as it was.
    if (!folder.empty())
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    if (std::string why = program.startToMainMenu("gamesim"); !why.empty()) {
        std::fprintf(options.lines, "the program did not start: %s\n", why.c_str());
        return false;
    }
    randomSeed = options.seed;

    ProfileData& profile = currentProfile();
    profile.difficulty = options.difficulty;
    // A new game clears both save flags; a resume writes a wave save for the chosen wave and
    // leaves no planet save flagged.
    if (options.bNew) {
        profile.bHasWaveSave = false;
        profile.bHasPlanetSave = false;
    }
    if (options.resumeAt >= 0) {
        writeWaveSave(profile, options.resumeAt, options.difficulty);
        profile.bHasPlanetSave = false;
    }
    // As the game's start does: the world finds this profile's saves.
    WorldProfile::setCurrent(&profile);
    // The medals and both save files are taken now, so finish and noteStateChange report only what
    // this run adds.
    medalsBefore = medalSum(profile);
    savedBytes = {fileBytes(profile.getSavegameFile(0)), fileBytes(profile.getSavegameFile(1))};

    wallStart = std::chrono::steady_clock::now();
    // The lossy line applies only with bLossy; otherwise default conditions.
    const LineConditions line = options.bLossy ? kLossyLine : LineConditions{};
    world = std::make_unique<HeadlessGameWorld>(options.players, options.gameType, line);
    if (options.bPlayBack)
        recordedView.start(*world, (std::filesystem::path(folder) / "recorded.net").string());
    // One pilot per starting player; a late player's pilot is added in flyPilots.
    pilots.resize(size_t(options.players));
    // The first state is printed right away.
    noteStateIfChanged();
    return true;
}

GameController* GameSimulation::server()
{
    // Null before begin has made a world, or when the server's controller is no GameController.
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
    if (options.bFight)
        flyPilots();
    // Each test fault is done once, in a frame that finds a wave running; its flag keeps it from
    // repeating.
    if (!options.breakWorld.empty() && !bWorldBroken && controller &&
        controller->state == GameController::STATE_WAVE_RUNNING)
        breakWorldOnce();
    if (options.bUnhurtableEnemy && !bUnhurtablePlanted && controller &&
        controller->state == GameController::STATE_WAVE_RUNNING)
        makeAnEnemyUnhurtableOnce();
    // The census looks at the world before and after the step; the clock then moves one fixed
    // frame before the story, boss and progress records read it.
    census.beforeFrame(*world);
    world->frame(tickSeconds);
    program.finishSteppedFrame();
    census.afterFrame(*world);
    simulated += LoopbackWorld::kFrame;
    story.afterFrame(*world, simulated);
    if (GameController* after = server())
        bossFights.afterFrame(*world->server, *after, simulated);
    if (options.bFight)
        noteProgress();
    noteStateIfChanged();
    checkWorldAfterVictory();
}

// What a game that ran out of time was still fighting: each target on the
// server, where it is and whether it can be hit.
void GameSimulation::printTargetsLeft()
{
    WorldController* controller = world ? world->worldController(*world->server) : nullptr;
    if (!controller)
        return;
    // Each entry of the target list is a ComponentRef; those without a circle or an owner are
    // skipped.
    for (ChildIterator walk(&controller->targetList); !walk.done(); walk.next()) {
        HitCircle* circle = static_cast<ComponentRef*>(walk.current())->circle();
        if (!circle || !circle->owner)
            continue;
        const std::string type = BossFights::typeName(*circle->owner);
        std::fprintf(options.lines, "left in play: %s at (%.0f, %.0f), state %d%s%s\n", type.c_str(),
                     double(circle->centre.x), double(circle->centre.y), circle->owner->state,
                     circle->bEnabled ? "" : ", circle off", circle->owner->bUntouchable ? ", untouchable" : "");
    }
    // Then each client's ship, numbered from one.
    for (size_t i = 0; i < world->clients.size(); ++i)
        if (PlayerObject* ship = world->ship(int(i)))
            std::fprintf(options.lines, "ship %zu at (%.0f, %.0f), state %d, weapon %d level %d%s\n", i + 1,
                         double(ship->position.x), double(ship->position.y), ship->state, ship->weaponType(),
                         ship->weaponLevel(), ship->bOverheated ? ", overheated" : "");
}

// What is left alive on the server, for a stalled game: each kind of enemy
// with hit points, with how many.
void GameSimulation::printStall()
{
    GameController* controller = server();
    if (!controller)
        return;
    // The map keeps the kinds sorted by name, so the line reads like "3 A, 1 B".
    std::map<std::string, int32_t> alive;
    for (const auto& [uid, object] : world->server->objectMap)
        if (auto* enemy = dynamic_cast<Enemy*>(object); enemy && !enemy->bDead && enemy->hitPoints > 0)
            ++alive[BossFights::typeName(*enemy)];
    std::string left;
    for (const auto& [kind, count] : alive)
        left += (left.empty() ? "" : ", ") + std::to_string(count) + " " + kind;
    // Without an open fight the line says "no boss"; an open fight with no boss noted yet leaves
    // the name empty.
    std::string boss = "no boss";
    if (!bossFights.fights.empty() && !bossFights.fights.back().bOver) {
        boss.clear();
        for (const std::string& name : bossFights.fights.back().bosses)
            boss += (boss.empty() ? "boss " : "+") + name;
    }
    std::fprintf(options.lines,
                 "STALLED: no enemy hurt or killed and no change of the game's state for %.0f s (since %.2f s), "
                 "wave %d (state %d %s), %s; left alive: %s\n",
                 simulated - progressAt, progressAt, controller->wave, controller->state, stateName(controller->state),
                 boss.c_str(), left.empty() ? "nothing" : left.c_str());
}

void GameSimulation::breakWorldOnce()
{
    // Set first, so the break is tried once even for an unknown name, which only prints the line.
    bWorldBroken = true;
    std::fprintf(options.lines, "%9.2f the world is broken on purpose: %s\n", simulated, options.breakWorld.c_str());
    // Either break touches one machine only: one extra draw from the server's random stream, or a
    // bare object registered on the first client.
    if (options.breakWorld == "server-draw")
        world->server->random.drawRaw();
    else if (options.breakWorld == "client-object")
        world->asRole(*world->clients[0], [&] { world->clients[0]->registerObject(new KivBase); });
}

// The first enemy with hit points in the server's target list becomes
// immune to every kind of damage, its copy on each client too (each machine
// runs the damage rule).
void GameSimulation::makeAnEnemyUnhurtableOnce()
{
    WorldController* controller = world->worldController(*world->server);
    Enemy* chosen = nullptr;
    // The !chosen test ends the walk at the first living enemy with hit points.
    for (ChildIterator walk(&controller->targetList); !chosen && !walk.done(); walk.next()) {
        HitCircle* circle = static_cast<ComponentRef*>(walk.current())->circle();
        auto* enemy = circle ? dynamic_cast<Enemy*>(circle->owner) : nullptr;
        if (enemy && !enemy->bDead && enemy->hitPoints > 0)
            chosen = enemy;
    }
    // With none found the flag stays unset and a later running frame tries again.
    if (!chosen)
        return;
    bUnhurtablePlanted = true;
    const auto uid = uint32_t(chosen->objectUID);
    // Each role's copy is found by the server object's uid; every bit of the mask is set.
    for (NetRole* role : world->roles())
        if (auto* copy = dynamic_cast<Enemy*>(role->findObject(uid)))
            copy->immunityMask = ~0u;
    std::fprintf(options.lines, "%9.2f an enemy is made unhurtable on purpose: %s\n", simulated,
                 BossFights::typeName(*chosen).c_str());
}

void GameSimulation::noteProgress()
{
    GameController* controller = server();
    if (!controller)
        return;
    // Progress is any change of state, wave, damage dealt or kills. The stretch that just ended is
    // measured before progressAt moves, and is charged to the wave last seen.
    const std::array<int32_t, 4> seen{controller->state, controller->wave, controller->statistics.damageDealt,
                                      controller->statistics.enemiesKilled};
    if (seen == progressSeen)
        return;
    if (simulated - progressAt > longestStretch) {
        longestStretch = simulated - progressAt;
        longestStretchWave = progressSeen[1];
    }
    progressSeen = seen;
    progressAt = simulated;
}

void GameSimulation::checkWorldAfterVictory()
{
    static constexpr double kSettleSeconds = 30.0;
    // An empty report means the worlds were found alike and the checks stop; a report starting
    // with "after" is final.
    if (wonAt < 0.0 || endReport.empty() || endReport.starts_with("after"))
        return;
    endReport = everyWorldStoppedForTheStory() ? compareStoppedWorlds()
                                               : "not every machine has stopped its world for the story\n";
    // Past thirty simulated seconds after the victory the difference still found is marked with
    // "after" and no longer checked.
    if (!endReport.empty() && simulated - wonAt > kSettleSeconds)
        endReport = "after " + std::to_string(int(kSettleSeconds)) + " s still:\n" + endReport;
}

// The victory's story opens on every machine as the game flow's call reaches
// it, and stops the world there until the game ends.
bool GameSimulation::everyWorldStoppedForTheStory()
{
    // A role without a root, or whose root has no context overlay, has not stopped its world yet.
    for (NetRole* role : world->roles()) {
        MyRootObject* root = world->root(*role);
        if (!root || !root->contextOverlay)
            return false;
    }
    return true;
}

// Each machine stopped its world at a moment of its own clock, the server
// first and each client as the call came over its line: the shots then in
// flight stand where that machine's frames took them, and a ship where its
// own recoil and its player's pointer left it (a client flies its own ship
// ahead of the server and smooths the others'). Their places are left out;
// every other field of theirs, and everything else, must be alike.
std::string GameSimulation::compareStoppedWorlds()
{
    WorldController* controller = world->worldController(*world->server);
    if (!controller)
        return "the server has no world\n";
    // Shots and player ships may stand in different places; the filter holds only for this
    // comparison and is cleared afterwards.
    world->placeLeftOut = [controller](KivBase* onServer) {
        return WaveCensus::isShot(*controller, onServer) || dynamic_cast<PlayerObject*>(onServer) != nullptr;
    };
    std::string report = world->compare();
    world->placeLeftOut = nullptr;
    return report;
}

void GameSimulation::flyPilots()
{
    // The late player joins once, in the first frame at or after joinAt, with a pilot of its own.
    if (options.joinAt >= 0.0 && !bJoined && simulated >= options.joinAt) {
        bJoined = true;
        world->addClient();
        pilots.emplace_back();
        std::fprintf(options.lines, "%9.2f a player joins\n", simulated);
    }
    // Each client's controls for the coming frame come from its pilot.
    for (size_t i = 0; i < world->clients.size() && i < pilots.size(); ++i)
        world->controls(int(i)) = pilots[i].steer(*world, int(i));
    topUpLives();
}

// A pilot is no player: where a run must reach its end, a player about to
// run out of ships is given more, on the server as an extra life is.
void GameSimulation::topUpLives()
{
    // A player not yet out of lives with two or fewer gets three more, in the server's role: 2
    // lives become 5.
    static constexpr int32_t kLowLives = 2;
    static constexpr int32_t kTopUp = 3;
    for (size_t i = 0; i < world->clients.size(); ++i) {
        PlayerInfo* player = world->player(int(i));
        if (!player || player->bOutOfLives || player->lives > kLowLives)
            continue;
        world->asServer([&] { player->setLives(player->lives + kTopUp); });
        livesToppedUp += kTopUp;
    }
}

void GameSimulation::noteStateIfChanged()
{
    GameController* controller = server();
    // previousState moves only after the note, so noteStateChange gets the state left behind.
    if (controller && controller->state != previousState) {
        noteStateChange(*controller, previousState);
        previousState = controller->state;
    }
}

std::string GameSimulation::whyStop()
{
    GameController* controller = server();
    // Checked in order: a quit on the first client, the wave range passed, a stall (only with
    // pilots flying), the time limit; an empty answer keeps the game going.
    if (world->clients[0]->quitReason != 0)
        return world->clients[0]->getQuitReasonText().empty() ? "ended" : quitText(world->clients[0]->quitReason);
    if (options.lastWave >= 0 && controller && controller->wave > options.lastWave)
        return "wave range done";
    if (options.bFight && simulated - progressAt >= kStallSeconds)
        return "stalled";
    if (simulated >= options.maxSeconds)
        return "time limit";
    return "";
}

std::string GameSimulation::playToEnd()
{
    std::string why;
    while ((why = whyStop()).empty())
        frame();
    return why;
}

int GameSimulation::finish(const std::string& reason)
{
    // Wall time since begin.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    census.finish();
    GameController* controller = server();
    const int32_t state = controller ? controller->state : 0;
    const int32_t quit = world ? world->clients[0]->quitReason : 0;
    if (reason == "stalled")
        printStall();
    if (reason == "time limit" || reason == "stalled")
        printTargetsLeft();
    // A wave still running at the stop counts with the "unfinished" mark.
    if (state == GameController::STATE_WAVE_RUNNING)
        noteWaveTime(simulated - runningSince, " unfinished");
    if (options.bFight && slowestWave >= 0)
        std::fprintf(options.lines, "slowest wave %d %.0f s; waves that ran over three minutes: %s\n", slowestWave,
                     slowestSeconds, slowWaves.empty() ? "none" : slowWaves.c_str());
    if (options.bFight)
        std::fprintf(options.lines, "longest stretch without progress: %.0f s, in wave %d\n", longestStretch,
                     longestStretchWave);
    std::fprintf(options.lines, "waves built alike on the server and each client: %d, differing: %d\n", census.wavesAlike,
                 census.wavesDiffering);
    if (bWon)
        std::fprintf(options.lines, "the world after the victory: %s\n",
                     endReport.empty() ? "alike on every machine" : ("DIFFERS " + endReport).c_str());
    std::fprintf(options.lines,
                 "final: state %d %s, quit %d (%s), last wave %d, won %s, saves wave %d planet %d, medals %d, "
                 "wall %.2f s, simulated %.1f s",
                 state, stateName(state), quit, reason.c_str(), lastBuiltWave, bWon ? "yes" : "no", savesWritten[0],
                 savesWritten[1], medalSum(currentProfile()) - medalsBefore, wall, simulated);
    if (options.bFight && controller) {
        // The finished waves' counters, and the running one's.
        GameStatistics figures = controller->gameStatistics;
        if (state != GameController::STATE_END)
            figures.add(controller->statistics);
        std::fprintf(options.lines,
                     ", shots %d, hits %d, pick-ups %d, lives lost %d, lives topped up %d, bosses fought %s",
                     figures.shotsFired, figures.shotsImpacted, figures.powerupsCollected, figures.livesLost,
                     livesToppedUp, bossFights.summary().c_str());
    }
    std::fprintf(options.lines, "\n");
    bool bPlayedBackAlike = true;
    if (options.bPlayBack)
        std::fprintf(options.lines, "%s\n", recordedView.playBack(*world, simulated, bPlayedBackAlike).c_str());
    std::fflush(options.lines);
    // A stall has its own status ahead of every other check. Otherwise 0 needs the game's end or
    // the wave range passed, every wave built alike, the worlds alike after any victory, and a
    // matching playback when there is one.
    const bool bFinished = state == GameController::STATE_END || reason == "wave range done";
    const bool bWorldAlike = !bWon || endReport.empty();
    if (reason == "stalled")
        return kStalledStatus;
    return bFinished && census.wavesDiffering == 0 && bWorldAlike && bPlayedBackAlike ? 0 : 1;
}

void GameSimulation::noteWaveTime(double seconds, const char* unfinished)
{
    // Longer than this, a wave is worth a designer's look.
    static constexpr double kSlowWaveSeconds = 180.0;
    // Only a wave noted as running counts, and once: runningWave is cleared at the end.
    if (runningWave < 0)
        return;
    if (seconds > slowestSeconds) {
        slowestSeconds = seconds;
        slowestWave = runningWave;
    }
    if (seconds > kSlowWaveSeconds) {
        // Appended as ", 12 200 s unfinished", with no comma before the first.
        char text[48];
        std::snprintf(text, sizeof text, "%s%d %.0f s%s", slowWaves.empty() ? "" : ", ", runningWave, seconds,
                      unfinished);
        slowWaves += text;
    }
    runningWave = -1;
}

void GameSimulation::noteStateChange(GameController& controller, int32_t stateBefore)
{
    std::fprintf(options.lines, "%9.2f state %2d %-15s wave %3d planet %2d\n", simulated, controller.state,
                 stateName(controller.state), controller.wave, controller.planet);
    if (controller.state == GameController::STATE_NEXT_WAVE) {
        lastBuiltWave = controller.wave;
        std::fprintf(options.lines, "%9.2f wave %d built\n", simulated, controller.wave);
    }
    if (controller.state == GameController::STATE_WAVE_RUNNING) {
        runningWave = controller.wave;
        runningSince = simulated;
    }
    if (controller.state == GameController::STATE_WAVE_CLEARED) {
        // The cleared wave is printed as one below the controller's wave.
        std::fprintf(options.lines, "%9.2f wave %d cleared\n", simulated, controller.wave - 1);
        // What the wave cost the pilots, for finding where they are weak.
        if (options.bFight)
            std::fprintf(options.lines, "%9.2f wave %d fought: %.0f s, lives lost %d, shots %d, hits %d\n", simulated,
                         controller.wave - 1, simulated - runningSince, controller.statistics.livesLost,
                         controller.statistics.shotsFired, controller.statistics.shotsImpacted);
        noteWaveTime(simulated - runningSince, "");
    }
    if (controller.state == GameController::STATE_VICTORY) {
        bWon = true;
        wonAt = simulated;
    }
    // On leaving the save state each slot's file is read again; a slot counts a write only when
    // its bytes differ from those last seen.
    if (stateBefore == GameController::STATE_SAVE_PROGRESS)
        for (int slot = 0; slot < 2; ++slot) {
            std::string bytes = fileBytes(currentProfile().getSavegameFile(slot));
            if (bytes != savedBytes[size_t(slot)]) {
                savesWritten[size_t(slot)]++;
                savedBytes[size_t(slot)] = std::move(bytes);
            }
        }
}
