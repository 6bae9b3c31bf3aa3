// The game's states on the lockstep harness with the game's controller:
// entry actions on every machine, timed changes on the server's clock,
// saves at the right moments, music by planet, game over and victory.

#include "GameFlowWorld.h"

#include "support/ShownAgain.h"

#include "app/ProfileData.h"
#include "core/KeptAsideFiles.h"
#include "core/LittleEndian.h"
#include "core/Packet.h"
#include "net/Client.h"
#include "net/NetRole.h"
#include "world/MyRootObject.h"
#include "world/PlayerObject.h"

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

namespace {

using S = GameController::State;

// A save of the controller's part at a wave, and the player's part.
void writeSave(ProfileData& profile, int32_t slot, int32_t wave, int32_t difficulty, int32_t lives = 4,
               int32_t missiles = 2)
{
    GameController saver;
    saver.local_setWave(wave);
    saver.difficulty = difficulty;
    Packet saved;
    saver.serializeProgress(slot == ProfileData::SAVEGAME_PLANET, saved);
    for (int32_t value : {150000, lives, 0, missiles, 1000000, 1000000, 0, 5})
        saved.doInt(value);
    profile.saveSavegamePacket(slot, saved);
}

// A payload of two copies of the controller's state as a game of the earlier
// layout sends it: every field up to the damage count, and neither the tag
// nor the wave's enemy counts that follow them now. The copies keep the
// controller's screens and say wave 99 of planet 10, which the game never
// reached.
std::unique_ptr<Packet> earlierLayoutCopies(const GameController& controller)
{
    Packet payload;
    for (int copy = 0; copy < 2; ++copy) {
        uint8_t code = NetRole::COPYOBJ;
        payload.doBits(code, 2);
        uint32_t uid = uint32_t(controller.objectUID);
        payload.doUInt(uid);
        int32_t state = S::STATE_WAVE_RUNNING;
        float stateTime = 1.0f;
        payload.doInt(state);
        payload.doFloat16(stateTime);
        for (KivBase* layer : std::initializer_list<KivBase*>{
                 controller.pStarfield, controller.pPlayLayer, controller.pHud, controller.pHostileShotLayer,
                 controller.pPickupLayer, controller.pHazardLayer, controller.pWaveLayer, controller.pPlayerShotLayer,
                 controller.pWeaponEffectLayer, controller.pShipLayer, controller.pEffectLayer})
            payload.doPointer2(layer);
        for (int32_t number : {99, 10, 8, 0})  // wave, planet, wave in planet, difficulty
            payload.doInt(number);
        for (int progress = 0; progress < 2; ++progress) {  // of the game and of the planet, as raw floats
            uint32_t bits = 0;
            payload.doRaw(bits);
        }
        for (int32_t number : {0, 0, 0, 0})  // music, cheats, hit points spawned, damage dealt
            payload.doInt(number);
    }
    return Packet::fromBytes(payload.data(), payload.usedLength());
}

}  // namespace

using GameFlowTest = GameFlowWorld;

// A new game: the opening, the prologue's one wave, then through the
// planet's end and the warp to planet 1 and its first wave. Every change
// reaches the client; the client never counts a delay down itself.
TEST_F(GameFlowTest, ANewGameRunsThroughThePrologueToPlanetOne)
{
    start();
    const std::vector<int32_t> seen =
        statesUntil([&] { return server()->wave == 1 && server()->state == S::STATE_WAVE_RUNNING; }, 120.0);
    EXPECT_EQ(seen, (std::vector<int32_t>{S::STATE_START, S::STATE_PLANET_INTRO, S::STATE_ARRIVE, S::STATE_EN_ROUTE,
                                          S::STATE_NEXT_WAVE, S::STATE_WAVE_START, S::STATE_WAVE_RUNNING,
                                          S::STATE_WAVE_CLEARED, S::STATE_SYSTEM_CLEAR, S::STATE_SAVE_PROGRESS,
                                          S::STATE_WARP_OUT, S::STATE_NEXT_PLANET, S::STATE_PLANET_INTRO,
                                          S::STATE_ARRIVE, S::STATE_EN_ROUTE, S::STATE_NEXT_WAVE, S::STATE_WAVE_START,
                                          S::STATE_WAVE_RUNNING}));
    // No save game for the prologue, but the user data was saved.
    EXPECT_FALSE(profiles.currentProfile().bHasWaveSave);
    EXPECT_FALSE(profiles.currentProfile().bHasPlanetSave);
    EXPECT_EQ(userDataSaves, 1);
    // Wave 2's targets stay: the client catches up with the running wave.
    bAutokill = false;
    ASSERT_TRUE(play([&] { return server()->wave == 2 && server()->state == S::STATE_WAVE_RUNNING; }, 30.0));
    EXPECT_EQ(world->settle(), "");
    EXPECT_TRUE(world->runUntil([&] { return client()->state == S::STATE_WAVE_RUNNING; }, 1.0));
    EXPECT_EQ(client()->wave, 2);
    EXPECT_EQ(client()->planet, 1);
    EXPECT_EQ(client()->waveInPlanet, 1);
    // The client only notes the next state; the server's clock decides.
    EXPECT_GT(client()->stateLeft, 1000.0);
    // Each machine built waves 0, 1 and 2 itself.
    EXPECT_EQ(builtWaves, (std::vector<int32_t>{0, 0, 1, 1, 2, 2}));
    EXPECT_EQ(userDataSaves, 2);
}

// A game recorded by its client over a lossy line, from the start through
// the prologue to planet 1's second wave with a pick-up taken on the way,
// plays back on a fresh client to the same world: the same waves built, the
// same state, the same score.
TEST_F(GameFlowTest, ARecordedGamePlaysBackWithTheSameWavesAndScore)
{
    recordTo = (home.path() / "game.net").u16string();
    start(1, NetRole::GAME_LOCAL, LineConditions{0.2, 0.1, 0.05});
    ASSERT_TRUE(play([&] { return server()->wave == 1 && server()->state == S::STATE_WAVE_RUNNING; }, 120.0));
    const Vec3 at = world->ship(0)->position;
    world->addPickup(at.x, at.y, 10.0f, 700);
    ASSERT_TRUE(play([&] { return server()->wave == 2 && server()->state == S::STATE_WAVE_RUNNING; }, 60.0));
    bAutokill = false;
    EXPECT_EQ(world->settle(), "");
    LockstepClient& recorded = *world->clients[0];
    ASSERT_EQ(world->player(0, &recorded)->score, 700);
    recorded.stopRecording();
    EXPECT_EQ(builtWaves, (std::vector<int32_t>{0, 0, 1, 1, 2, 2}));
    builtWaves.clear();
    const std::vector<std::u16string> shown = shownBy(world->presentation, recorded.hostUID);
    const size_t shownSoFar = shownCount(world->presentation, recorded.hostUID);

    ASSERT_TRUE(world->playBack(recordTo, 300.0));
    NetRole& viewer = *world->playback;
    EXPECT_EQ(world->compareRoles(recorded, viewer, "playback: "), "");
    // The viewer plays as the recorded player and shows again what it showed.
    EXPECT_EQ(shownBy(world->presentation, recorded.hostUID, shownSoFar), shown);
    EXPECT_EQ(builtWaves, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(controller(viewer)->wave, 2);
    EXPECT_EQ(controller(viewer)->planet, 1);
    EXPECT_EQ(controller(viewer)->state, client()->state);
    EXPECT_EQ(world->player(0, &viewer)->score, 700);
}

// A peer of the earlier layout, which sends the controller's state without
// the wave's enemy counts: its state is refused, not read with the next
// command's bytes as counts, and the client leaves that server.
TEST_F(GameFlowTest, AControllerStateOfTheEarlierLayoutIsRefusedNotMisread)
{
    start(1, NetRole::GAME_LAN);
    ASSERT_TRUE(playToState(S::STATE_WAVE_RUNNING));
    Client& viewer = *world->clients[0];
    ASSERT_EQ(viewer.getNumNodes(), 1);
    std::unique_ptr<Packet> payload = earlierLayoutCopies(*client());
    payload->senderHostUID = viewer.nodes.front()->nodeUID;
    world->asRole(viewer, [&] { viewer.processPayload(*payload); });
    EXPECT_EQ(client()->wave, server()->wave) << "the copy is not taken";
    EXPECT_EQ(client()->planet, server()->planet);
    world->frames(10);
    EXPECT_EQ(viewer.quitReason, NetRole::QUIT_DISCONNECTED) << "the client leaves that server";
}

// A recording that holds such a state: the replay shows what came before it,
// then the recording is refused and kept aside with the reason, never shown
// at a wave the game did not reach.
TEST_F(GameFlowTest, ARecordingOfTheEarlierLayoutIsRefusedNotMisread)
{
    recordTo = (home.path() / "game.net").u16string();
    start(1, NetRole::GAME_LOCAL);
    ASSERT_TRUE(playToState(S::STATE_WAVE_RUNNING));
    world->clients[0]->stopRecording();
    const int32_t recordedWave = client()->wave;
    std::unique_ptr<Packet> payload = earlierLayoutCopies(*client());
    {
        // One more record, a second after the last, as the recorder writes it.
        std::string bytes = readFileBytes(home.path() / "game.net");
        uint8_t fields[12];
        writeLittleEndianDouble(fields, world->clients[0]->now() + 1.0);
        writeLittleEndian32(fields + 8, uint32_t(payload->usedLength()));
        bytes.append(reinterpret_cast<const char*>(fields), sizeof fields);
        bytes.append(reinterpret_cast<const char*>(payload->data()), size_t(payload->usedLength()));
        writeFileBytes(home.path() / "game.net", bytes);
    }
    world->playBack(recordTo, 300.0);
    EXPECT_EQ(controller(*world->playback)->wave, recordedWave) << "the replay never shows the copy";
    EXPECT_FALSE(std::filesystem::exists(home.path() / "game.net")) << "the recording is kept aside";
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(home.path()))
        keptAside |= entry.path().filename().string().starts_with("game.net.damaged-");
    EXPECT_TRUE(keptAside);
    // The program's list of files kept aside, which the game's notice would
    // have emptied, is left empty for whatever runs next in this process.
    const size_t listed = keptAsideFiles().size();
    forgetKeptAsideFiles();
    EXPECT_EQ(listed, 1u);
}

// The timed changes fall due on the server's clock: the arrival holds three
// seconds, the way to the first wave four, the wave's start three.
TEST_F(GameFlowTest, TimedChangesFallDueOnTheServerClock)
{
    start();
    ASSERT_TRUE(playToState(S::STATE_ARRIVE));
    int frames = 0;
    play([&] {
        frames++;
        return server()->state == S::STATE_EN_ROUTE;
    }, 10.0);
    EXPECT_NEAR(frames * LockstepWorld::kFrame, 3.0, 0.05);
    frames = 0;
    play([&] {
        frames++;
        return server()->state == S::STATE_NEXT_WAVE;
    }, 10.0);
    EXPECT_NEAR(frames * LockstepWorld::kFrame, 4.0, 0.05);
}

// The prologue flies the ships with weapon 4 at level 10; the arrival at
// planet 1 gives back the default weapon at level 0.
TEST_F(GameFlowTest, ThePrologueLendsTheShipsAStrongWeapon)
{
    start();
    ASSERT_TRUE(playToState(S::STATE_ARRIVE));
    EXPECT_EQ(world->settle(), "");
    for (NetRole* role : world->roles()) {
        auto* weapon = dynamic_cast<StandInWeapon*>(world->ship(0, role)->weapon());
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->type, 4);
        EXPECT_EQ(weapon->level, 10);
    }
    ASSERT_TRUE(play([&] { return server()->planet == 1 && server()->state == S::STATE_ARRIVE; }, 120.0));
    EXPECT_EQ(world->settle(), "");
    for (NetRole* role : world->roles()) {
        auto* weapon = dynamic_cast<StandInWeapon*>(world->ship(0, role)->weapon());
        EXPECT_EQ(weapon->type, 0);
        EXPECT_EQ(weapon->level, 0);
    }
}

// Every planet's music as its name is shown, on the client; the server
// only keeps the number.
TEST_F(GameFlowTest, EachPlanetHasItsMusic)
{
    start();
    ASSERT_TRUE(playToState(S::STATE_NEXT_WAVE));
    EXPECT_EQ(client()->music, GameController::MUSIC_NONE);
    const std::map<int32_t, int32_t> musicOfPlanet{{1, 1}, {2, 2}, {3, 3}, {4, 1},  {5, 6},  {6, 2},
                                                   {7, 3}, {8, 1}, {9, 2}, {10, 6}, {11, 3}, {12, 7}};
    for (const auto& entry : musicOfPlanet) {
        const int32_t planet = entry.first, music = entry.second;
        SCOPED_TRACE(planet);
        world->asServer([&] {
            server()->setWave((planet - 1) * 10 + 1);
            server()->rpcSetState(S::STATE_EN_ROUTE, 0.0);
        });
        ASSERT_TRUE(world->runUntil([&] { return client()->planet == planet && client()->music == music; }, 2.0));
        EXPECT_EQ(server()->music, music);
    }
}

// A story overlay opens at the start and at each planet's arrival; while
// it is open the controller stands still on every machine.
TEST_F(GameFlowTest, StoryOverlaysStopTheWorldUntilTheyClose)
{
    std::vector<int32_t> stories;
    gameFlowServices().makeStoryOverlay = [] { return static_cast<KivBase*>(new StandInPauseMenu); };
    gameFlowServices().selectStory = [&](KivBase*, int32_t number) { stories.push_back(number); };
    start();
    EXPECT_EQ(stories, std::vector<int32_t>{1});
    ASSERT_NE(world->serverRoot()->contextOverlay, nullptr);
    world->frames(500);
    EXPECT_EQ(server()->state, S::STATE_START);
    world->asServer([&] { world->serverRoot()->closeOverlay(); });
    ASSERT_TRUE(playToState(S::STATE_ARRIVE));
    // Planet 0 has no story of its own.
    EXPECT_EQ(stories, std::vector<int32_t>{1});
    ASSERT_TRUE(play([&] { return server()->planet == 1 && server()->state == S::STATE_PLANET_INTRO; }, 120.0));
    // The first opened before the client joined; the second on both machines.
    EXPECT_EQ(stories, (std::vector<int32_t>{1, 2, 2}));
    world->frames(300);
    EXPECT_EQ(server()->state, S::STATE_PLANET_INTRO);
    EXPECT_EQ(world->settle(), "");
}

// After each cleared wave of a planet the wave save holds the start of the
// next wave; at a planet's end the checkpoint holds the next planet's start.
TEST_F(GameFlowTest, SavesHoldTheStartOfTheNextWaveAndPlanet)
{
    writeSave(profiles.currentProfile(), ProfileData::SAVEGAME_WAVE, 8, 1);
    start();
    ASSERT_TRUE(play([&] { return server()->wave == 9 && server()->state == S::STATE_NEXT_WAVE; }, 60.0));
    ProfileData& profile = profiles.currentProfile();
    EXPECT_TRUE(profile.bHasWaveSave);
    EXPECT_FALSE(profile.bHasPlanetSave);
    auto savedWave = [&](int slot, bool planetOnly) {
        std::unique_ptr<Packet> saved = profile.loadSavegamePacket(slot);
        GameController reader;
        if (saved)
            reader.serializeProgress(planetOnly, *saved);
        return saved && !saved->hasError() ? reader.wave : -1;
    };
    EXPECT_EQ(savedWave(ProfileData::SAVEGAME_WAVE, false), 9);
    ASSERT_TRUE(play([&] { return server()->wave == 11 && server()->state == S::STATE_WARP_OUT; }, 60.0));
    EXPECT_TRUE(profile.bHasPlanetSave);
    EXPECT_EQ(savedWave(ProfileData::SAVEGAME_WAVE, false), 11);
    EXPECT_EQ(savedWave(ProfileData::SAVEGAME_PLANET, true), 11);
}

// Every player out while a wave runs: the game is over, recorded at once
// (hall of fame, statistics, no wave save to resume) and the role's quit
// reason becomes "game over" on every machine.
TEST_F(GameFlowTest, AGameOverIsRecordedAtOnceAndEndsTheGame)
{
    writeSave(profiles.currentProfile(), ProfileData::SAVEGAME_WAVE, 57, 1);
    writeSave(profiles.currentProfile(), ProfileData::SAVEGAME_PLANET, 51, 1);
    start();
    bAutokill = false;
    ASSERT_TRUE(playToState(S::STATE_WAVE_RUNNING));
    world->asServer([&] { world->player(0)->setLives(0); });
    const int32_t savesBefore = userDataSaves;
    const std::vector<int32_t> seen = statesUntil([&] { return server()->state == S::STATE_END; }, 60.0);
    EXPECT_EQ(seen, (std::vector<int32_t>{S::STATE_WAVE_RUNNING, S::STATE_GAME_OVER_DELAY, S::STATE_GAME_OVER,
                                          S::STATE_GAME_OVER_END, S::STATE_END}));
    world->frames(20);
    EXPECT_EQ(world->server->quitReason, NetRole::QUIT_GAMEOVER);
    EXPECT_EQ(world->clients[0]->quitReason, NetRole::QUIT_GAMEOVER);
    ProfileData& profile = profiles.currentProfile();
    EXPECT_FALSE(profile.bHasWaveSave);
    EXPECT_TRUE(profile.bHasPlanetSave);
    EXPECT_EQ(profile.statistics.missionsFlown, 1);
    EXPECT_EQ(profile.statistics.missionsCompleted, 0);
    EXPECT_GT(userDataSaves, savesBefore);
    ASSERT_GE(lastRow, 0);
    EXPECT_EQ(configuration.highScores[lastRow].wave, 57);
}

// Players out between waves: the game over waits for the next wave.
TEST_F(GameFlowTest, PlayersOutBetweenWavesEndTheGameOnlyOnceTheNextWaveRuns)
{
    start();
    ASSERT_TRUE(play([&] { return server()->planet == 1 && server()->state == S::STATE_NEXT_PLANET; }, 120.0));
    world->asServer([&] { world->player(0)->setLives(0); });
    world->frames(150);
    EXPECT_EQ(server()->state, S::STATE_NEXT_PLANET);
    bAutokill = false;
    ASSERT_TRUE(playToState(S::STATE_GAME_OVER_DELAY));
    EXPECT_EQ(server()->wave, 1);
}

// A client that joins takes the controller's music with its copy.
TEST_F(GameFlowTest, AClientThatJoinsTakesTheMusicOfTheCopy)
{
    start(1, NetRole::GAME_LAN);
    ASSERT_TRUE(playToState(S::STATE_NEXT_WAVE));
    world->asServer([&] {
        server()->setWave(12);
        server()->rpcSetState(S::STATE_EN_ROUTE, 0.0);
    });
    ASSERT_TRUE(world->runUntil([&] { return client(0)->music == GameController::MUSIC_GAME2; }, 2.0));
    world->addClient();
    ASSERT_TRUE(world->runUntil([&] { return world->allJoined(); }, 10.0));
    EXPECT_EQ(client(1)->music, GameController::MUSIC_GAME2);
    EXPECT_EQ(client(1)->wave, 12);
    EXPECT_EQ(client(1)->planet, 2);
}

// The screen wipe closes on the client alone, as the next planet nears and
// as the game over ends.
TEST_F(GameFlowTest, TheWipeClosesOnTheClientOnly)
{
    int32_t wipes = 0;
    gameFlowServices().closeScreenWipe = [&] { wipes++; };
    start();
    ASSERT_TRUE(play([&] { return server()->planet == 1 && server()->state == S::STATE_PLANET_INTRO; }, 120.0));
    EXPECT_EQ(wipes, 1);
}

// The bar of the wave's progress: in every boss wave, in other waves only
// in a game on one computer with the progress indicator switched on.
TEST_F(GameFlowTest, TheWaveProgressBarShowsInBossWavesOrWithItsIndicator)
{
    writeSave(profiles.currentProfile(), ProfileData::SAVEGAME_WAVE, 9, 0);
    start();
    bAutokill = false;
    ASSERT_TRUE(playToState(S::STATE_WAVE_RUNNING));
    auto shows = [&] {
        bool bShows = false;
        world->asServer([&] { bShows = server()->showsWaveProgress(); });
        return bShows;
    };
    server()->statistics.hitPointsSpawned = 10;
    EXPECT_FALSE(shows());
    profiles.currentProfile().unlockableSetting[3] = 1;
    EXPECT_TRUE(shows());
    profiles.currentProfile().unlockableSetting[3] = 0;
    // On to the boss wave, whose targets stay.
    bAutokill = true;
    ASSERT_TRUE(play([&] { return server()->wave == 10; }, 30.0));
    bAutokill = false;
    ASSERT_TRUE(playToState(S::STATE_WAVE_RUNNING));
    server()->statistics.hitPointsSpawned = 10;
    EXPECT_TRUE(shows());
    server()->statistics.hitPointsSpawned = 0;
    EXPECT_FALSE(shows());
}

// Two machines over a bad line through waves that drop catch-up power-ups
// (drawn from the network generator on every machine): every machine ends
// with the same objects, UIDs and generator.
TEST_F(GameFlowTest, TwoClientsOverABadLineKeepOneWorld)
{
    start(2, NetRole::GAME_LAN, kLossyLine);
    ASSERT_TRUE(playToState(S::STATE_NEXT_WAVE));
    world->asServer([&] {
        server()->setWave(49);
        for (int i = 0; i < 2; ++i)
            world->ship(i)->setWeapon(0, 0);
        server()->rpcSetState(S::STATE_EN_ROUTE, 0.0);
    });
    ASSERT_TRUE(play([&] { return server()->wave == 50 && server()->state == S::STATE_WAVE_START; }, 120.0));
    // Planet 5's boss wave: 5 / 2 - 1 + 3 = 4 power-ups for each ship at level 0.
    EXPECT_GE(server()->pPickupLayer->countChildren(), 1);
    EXPECT_EQ(world->settle(60.0), "");
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(client(i)->pPickupLayer->countChildren(), server()->pPickupLayer->countChildren());
}

// The clean sweep at a wave's end is decided on every machine from the
// wave's enemy counts: a player who joins in the middle of the wave, over a
// bad line, takes the server's counts with the controller and pays every
// player the same bonus as the others do.
TEST_F(GameFlowTest, APlayerWhoJoinsInTheMiddleOfAWavePaysTheSameCleanSweep)
{
    start(1, NetRole::GAME_LAN, kLossyLine);
    bAutokill = false;
    ASSERT_TRUE(playToState(S::STATE_WAVE_RUNNING));
    ASSERT_TRUE(world->runUntil([&] { return client(0)->state == S::STATE_WAVE_RUNNING; }, 10.0));
    // The stand-in targets are no enemies: the machines in the game count a
    // dozen enemies that appeared and died, as the enemies' own rules do on
    // each of them.
    for (NetRole* role : world->roles()) {
        controller(*role)->statistics.enemiesSpawned = 12;
        controller(*role)->statistics.enemiesKilled = 12;
    }
    const int32_t scoreBefore = world->player(0)->score;
    world->addClient();
    ASSERT_TRUE(world->runUntil([&] { return world->allJoined(); }, 30.0));
    bAutokill = true;
    ASSERT_TRUE(playToState(S::STATE_SAVE_PROGRESS, 30.0));
    bAutokill = false;
    EXPECT_EQ(world->settle(60.0), "");
    // Twelve enemies at 50 points each, for every player on every machine.
    for (int i = 0; i < 2; ++i)
        for (NetRole* role : world->roles())
            EXPECT_EQ(world->player(i, role)->score - (i == 0 ? scoreBefore : 0), 600) << "player " << i;
}
