#include "flow/GameController.h"

#include "GameFlowWorld.h"

#include "core/ChildIterator.h"
#include "core/GlobalRandom.h"
#include "core/KivCore.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "flow/ContextStarfield.h"
#include "flow/GameControllerSetMessageCall.h"
#include "flow/GameControllerSetMusicCall.h"
#include "flow/GameControllerSetPlayerMessageCall.h"
#include "flow/GameControllerSetWaveCall.h"
#include "media/BlendCamera.h"
#include "media/ContextBlender.h"
#include "media/KivInput.h"
#include "media/KivGraphics.h"
#include "weapons/CollectibleAtom.h"
#include "weapons/CollectibleGift.h"
#include "world/ComponentRef.h"
#include "world/MyRootObject.h"

#include "support/LogLineCounts.h"
#include "support/PacketBytes.h"
#include "support/TestFiles.h"

#include <cmath>
#include <set>

namespace {

// The server's controller at wave 100 (planet 10, its wave 9), difficulty 1,
// a quarter and a half done, with a few counters in its records.
void setUpProgress(GameController& controller)
{
    controller.wave = 100;
    controller.planet = 10;
    controller.waveInPlanet = 9;
    controller.difficulty = 1;
    controller.gameProgress = 0.25f;
    controller.planetProgress = 0.5f;
    controller.cheatCount = 2;
    controller.planetStatistics.score = 7;
    controller.gameStatistics.wavesFlown = 99;
}

}  // namespace

using GameControllerTest = GameFlowWorld;

// Every machine holds the same controller: starfield, play layer and the
// eight layers in drawing order under the play layer, the play field of the
// 800 x 480 screen, and the planets' wave counts.
TEST_F(GameControllerTest, EveryMachineHoldsTheSameControllerAndLayers)
{
    start();
    EXPECT_EQ(world->settle(), "");
    for (NetRole* role : world->roles()) {
        GameController* made = controller(*role);
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made->pStarfield, nullptr);
        ASSERT_NE(made->pPlayLayer, nullptr);
        EXPECT_EQ(made->pStarfield->getParent(), made);
        EXPECT_EQ(made->pPlayLayer->getParent(), made);
        std::vector<KivBase*> inPlayLayer;
        for (ChildIterator walk(made->pPlayLayer); !walk.done(); walk.next())
            inPlayLayer.push_back(static_cast<KivBase*>(walk.current()));
        const std::vector<KivBase*> drawingOrder{made->pPickupLayer,       made->pHostileShotLayer, made->pHazardLayer,
                                                 made->pWaveLayer,         made->pPlayerShotLayer,  made->pWeaponEffectLayer,
                                                 made->pShipLayer,         made->pEffectLayer};
        EXPECT_EQ(inPlayLayer, drawingOrder);
        for (int i = 0; i < WorldController::LAYER_COUNT; ++i)
            EXPECT_EQ(made->layer(WorldController::Layer(i)), drawingOrder[size_t(i)]);
        EXPECT_EQ(made->boundsLeft, -380.0f);
        EXPECT_EQ(made->boundsRight, 380.0f);
        EXPECT_EQ(made->boundsTop, 180.0f);
        EXPECT_EQ(made->boundsBottom, -170.0f);
        EXPECT_EQ(made->wavesPerPlanet[0], 1);
        EXPECT_EQ(made->wavesPerPlanet[12], 10);
    }
    // The client's pointers name the server's objects by UID.
    EXPECT_EQ(client()->pWaveLayer->objectUID, server()->pWaveLayer->objectUID);
    EXPECT_EQ(client()->pStarfield->objectUID, server()->pStarfield->objectUID);
}

// The progress record: numbers as varints, the two progress values as raw
// little-endian floats, the cheat count, then (unless planet only) the two
// 5288-byte statistics images.
TEST_F(GameControllerTest, TheProgressRecordIsByteExact)
{
    start();
    GameController& made = *server();
    setUpProgress(made);
    Packet checkpoint;
    made.serializeProgress(true, checkpoint);
    EXPECT_EQ(usedBytes(checkpoint), (Bytes{0xA4, 0x01, 0x0A, 0x09, 0x01, 0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x00,
                                            0x3F, 0x02}));
    Packet waveSave;
    made.serializeProgress(false, waveSave);
    const Bytes bytes = usedBytes(waveSave);
    ASSERT_EQ(bytes.size(), 14u + 2u * 5288u);
    EXPECT_EQ(bytes[14], 7);                // the planet's score cell
    EXPECT_EQ(bytes[14 + 5288 + 1056], 99);  // the game's waves flown cell

    // Read back into a fresh controller, the record restores every value.
    GameController restored;
    std::unique_ptr<Packet> reading = packetOf(bytes);
    restored.serializeProgress(false, *reading);
    EXPECT_FALSE(reading->hasError());
    EXPECT_EQ(restored.wave, 100);
    EXPECT_EQ(restored.planet, 10);
    EXPECT_EQ(restored.waveInPlanet, 9);
    EXPECT_EQ(restored.difficulty, 1);
    EXPECT_EQ(restored.gameProgress, 0.25f);
    EXPECT_EQ(restored.planetProgress, 0.5f);
    EXPECT_EQ(restored.cheatCount, 2);
    EXPECT_EQ(restored.planetStatistics.score, 7);
    EXPECT_EQ(restored.gameStatistics.wavesFlown, 99);
}

// A record that passed its digest but cannot be a game's is refused and
// changes nothing.
TEST_F(GameControllerTest, ARecordWithImpossibleValuesIsRefused)
{
    start();
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Bytes floats{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    auto record = [&](Bytes numbers, uint8_t cheats = 0) {
        Bytes all = numbers;
        all.insert(all.end(), floats.begin(), floats.end());
        all.push_back(cheats);
        return all;
    };
    const Case cases[] = {
        {"wave 121", record({0xB9, 0x01, 0x0D, 0x00, 0x00})},
        {"wave -1", record({0x41, 0x00, 0x00, 0x00})},
        {"planet not the wave's", record({0x05, 0x02, 0x04, 0x00})},
        {"wave in planet not the wave's", record({0x05, 0x01, 0x03, 0x00})},
        {"difficulty 3", record({0x05, 0x01, 0x04, 0x03})},
        {"difficulty -1", record({0x05, 0x01, 0x04, 0x41})},
        {"short", Bytes{0x05, 0x01, 0x04, 0x00, 0x00, 0x00}},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.what);
        GameController restored;
        std::unique_ptr<Packet> reading = packetOf(bad.bytes);
        restored.serializeProgress(true, *reading);
        EXPECT_TRUE(reading->hasError());
        EXPECT_EQ(restored.wave, 0);
        EXPECT_EQ(restored.planet, 0);
        EXPECT_EQ(restored.difficulty, 0);
    }
    // The same bytes with wave 5 (planet 1, its wave 4) are a good record.
    std::unique_ptr<Packet> good = packetOf(record({0x05, 0x01, 0x04, 0x02}));
    GameController restored;
    restored.serializeProgress(true, *good);
    EXPECT_FALSE(good->hasError());
    EXPECT_EQ(restored.wave, 5);
    EXPECT_EQ(restored.difficulty, 2);
}

// A saved wave with impossible values starts a new game, as if there were
// no save: state 1 at once, the root's save packets dropped, the player
// not restored from them.
TEST_F(GameControllerTest, ADamagedSaveStartsANewGame)
{
    ProfileData& profile = profiles.currentProfile();
    Packet saved;
    for (int32_t value : {130, 13, 0, 1})
        saved.doInt(value);
    profile.saveSavegamePacket(ProfileData::SAVEGAME_WAVE, saved);
    start();
    EXPECT_EQ(server()->wave, 0);
    EXPECT_EQ(world->serverRoot()->savegame[0], nullptr);
    EXPECT_GE(server()->state, GameController::STATE_START);
    EXPECT_LE(server()->state, GameController::STATE_ARRIVE);
    EXPECT_EQ(world->player(0)->score, 0);
}

// A good wave save resumes at its wave: state 4 three seconds after the
// start, the saved planet's line and music, then the saved wave is built.
TEST_F(GameControllerTest, AWaveSaveResumesAtTheSavedWave)
{
    GameController saver;
    saver.wave = 34;
    saver.planet = 4;
    saver.waveInPlanet = 3;
    saver.difficulty = 2;
    saver.gameStatistics.wavesFlown = 34;
    Packet saved;
    saver.serializeProgress(false, saved);
    for (int32_t value : {1234, 4, 0, 2, 1000000, 1000000})
        saved.doInt(value);
    profiles.currentProfile().saveSavegamePacket(ProfileData::SAVEGAME_WAVE, saved);
    start();
    EXPECT_EQ(server()->wave, 34);
    EXPECT_EQ(server()->difficulty, 2);
    EXPECT_EQ(server()->gameStatistics.wavesFlown, 34);
    ASSERT_TRUE(playToState(GameController::STATE_NEXT_WAVE));
    EXPECT_EQ(world->settle(), "");
    EXPECT_EQ(client()->wave, 34);
    EXPECT_EQ(client()->planet, 4);
    EXPECT_EQ(client()->music, GameController::MUSIC_GAME1);
    // Each machine builds the wave itself.
    EXPECT_EQ(builtWaves, (std::vector<int32_t>{34, 34}));
    EXPECT_EQ(world->player(0)->score, 1234);
}

// What a peer sends out of range is dropped with a log line: the body does
// not run. A sender's text is cut to its limit before it travels.
TEST_F(GameControllerTest, OutOfRangeCallsFromThePeerAreDropped)
{
    start();
    world->asRole(*world->clients[0], [&] {
        GameController& onClient = *client();
        GameControllerSetWaveCall wave;
        wave.target = &onClient;
        wave.wave = 121;
        wave.execute();
        EXPECT_EQ(onClient.wave, 0);
        GameControllerSetMusicCall music;
        music.target = &onClient;
        music.music = 8;
        music.execute();
        EXPECT_EQ(onClient.music, GameController::MUSIC_NONE);
        music.music = -1;
        music.execute();
        EXPECT_EQ(onClient.music, GameController::MUSIC_NONE);
        GameControllerSetMessageCall message;
        message.target = &onClient;
        message.messenger = 4;
        message.execute();  // no fatal error: dropped
    });
    // A 300-character text arrives cut to 256.
    Packet sent;
    GameControllerSetMessageCall record;
    record.target = server();
    record.messenger = 9;
    record.text = std::u16string(256, u'x');
    world->asServer([&] { record.serializeArgs(sent); });
    std::unique_ptr<Packet> reading = packetOf(usedBytes(sent));
    reading->setObjectResolver(world->server.get());
    GameControllerSetMessageCall received;
    received.serializeArgs(*reading);
    EXPECT_FALSE(reading->hasError());
    EXPECT_EQ(received.text.size(), 256u);
}

// A hostile server may send calls out of range at any rate: each kind of
// dropped call writes a line a second, and the next line that goes counts
// those left out.
TEST_F(GameControllerTest, OutOfRangeCallsFromThePeerWriteALineASecond)
{
    start();
    KivCore engine;
    KivCore* const previous = kivCore;
    kivCore = &engine;
    constexpr int kSent = 10000;
    world->asRole(*world->clients[0], [&] {
        GameController& onClient = *client();
        GameControllerSetWaveCall wave;
        wave.target = &onClient;
        wave.wave = 121;
        GameControllerSetMusicCall music;
        music.target = &onClient;
        music.music = 8;
        GameControllerSetMessageCall message;
        message.target = &onClient;
        message.messenger = 4;
        GameControllerSetPlayerMessageCall playerMessage;
        playerMessage.target = &onClient;
        playerMessage.messenger = -1;
        const size_t firstLine = logTexts(Logger::getLogPath()).size();
        for (double second : {0.0, 1.5}) {
            engine.timer.currentTime = second;
            for (int sent = 0; sent < kSent; ++sent) {
                wave.execute();
                music.execute();
                message.execute();
                playerMessage.execute();
            }
        }
        // A second later the frame counts the last second's left out.
        engine.timer.currentTime = 3.0;
        onClient.reportHeldBackDroppedCalls();
        const std::vector<std::string> all = logTexts(Logger::getLogPath());
        const std::vector<std::string> lines(all.begin() + std::ptrdiff_t(firstLine), all.end());
        const struct {
            const char* line;
            int sent;
            const char* heldBack;
        } kinds[] = {{"Dropped wave 121", 2 * kSent, "waves dropped from the network"},
                     {"Dropped music 8", 2 * kSent, "music dropped from the network"},
                     {"Dropped messenger", 4 * kSent, "messengers dropped from the network"}};
        for (const auto& kind : kinds) {
            const KindInLog inLog = kindInLog(lines, kind.line, kind.heldBack);
            EXPECT_EQ(inLog.written, 2) << kind.line << ": a line a second";
            EXPECT_EQ(inLog.written + inLog.leftOut, kind.sent) << kind.line << ": each one written or counted";
            EXPECT_TRUE(inLog.bCountLine) << kind.line;
        }
        EXPECT_EQ(onClient.wave, 0);
        EXPECT_EQ(onClient.music, GameController::MUSIC_NONE);
    });
    kivCore = previous;
}

// A server controller with no player does nothing in its frame: no state
// countdown, no wave time, no tick of its children.
TEST_F(GameControllerTest, WithoutPlayersTheServerStandsStill)
{
    start();
    world->asServer([&] {
        for (ChildIterator walk(world->serverRoot()->playerInfoList); !walk.done(); walk.next())
            static_cast<KivBase*>(walk.current())->bDead = true;
    });
    world->frame();
    const int32_t state = server()->state;
    const double waveTime = server()->waveTime();
    const double left = server()->stateLeft;
    world->frames(300);
    EXPECT_EQ(server()->state, state);
    EXPECT_EQ(server()->waveTime(), waveTime);
    EXPECT_EQ(server()->stateLeft, left);
}

// A shake rolls the clients' starfield and play layer by the cosine swing:
// at most amplitude x duration, fading to 0.
TEST_F(GameControllerTest, AShakeRollsTheClientsCamerasAndFades)
{
    start();
    world->asServer([&] { server()->shakeCamera(0.05f, 1.5f); });
    BlendCamera* camera = client()->pPlayLayer->blendCamera();
    ASSERT_TRUE(world->runUntil([&] { return camera->shakeDuration > 0.0; }, 1.0));
    EXPECT_NEAR(camera->shakeStrength, 0.05, 1e-4);
    EXPECT_NEAR(camera->shakeDuration, 1.5, 1e-3);
    EXPECT_EQ(server()->pPlayLayer->blendCamera()->shakeDuration, 0.0);
    float largest = 0.0f;
    for (int i = 0; i < 160; ++i) {
        world->frame();
        largest = std::max(largest, std::fabs(camera->roll));
    }
    EXPECT_GT(largest, 0.05f);
    EXPECT_LE(largest, 0.075f + 1e-4f);
    EXPECT_NEAR(camera->roll, 0.0f, 1e-6f);
    EXPECT_EQ(client()->pStarfield->blendCamera()->shakeStrength, camera->shakeStrength);
}

// The area blast hits every touchable target once per run of its circles,
// on every machine; the circle lists lose the entries of circles that went.
TEST_F(GameControllerTest, TheAreaBlastHitsEveryTargetOnceAndListsArePurged)
{
    start();
    StandInTarget* boss = world->addTarget(0.0f, 100.0f, 20.0f, 3);
    StandInTarget* bird = world->addTarget(100.0f, 100.0f, 20.0f, 1);
    world->frames(20);
    world->asServer([&] { server()->hitAllTargets(nullptr, 10000, 0, {5.0f, 6.0f, 7.0f}); });
    world->frames(20);
    EXPECT_EQ(boss->hits, 1);
    EXPECT_EQ(bird->hits, 1);
    EXPECT_EQ(bird->lastAt.z, 0.0f);
    EXPECT_EQ(world->settle(), "");
    EXPECT_EQ(client()->targetList.countChildren(), 4);
    world->asServer([&] { boss->destroy(); });
    world->frames(20);
    EXPECT_EQ(server()->targetList.countChildren(), 1);
    EXPECT_EQ(client()->targetList.countChildren(), 1);
}

// The debug keys work only while the settings allow them, each use counts
// against the game: F5 a life, F6 a missile, F8 ends the running wave.
TEST_F(GameControllerTest, DebugKeysCountEveryUse)
{
    start();
    bAutokill = false;
    ASSERT_TRUE(playToState(GameController::STATE_WAVE_RUNNING));
    KivInput& input = *engine.engine->pKivInput;
    auto press = [&](int key) {
        input.keys[size_t(key)] = KivInput::kKeyDown;
        world->frame();
        input.keys[size_t(key)] = 0;
        world->frames(10);
    };
    const int32_t lives = world->player(0)->lives;
    press(63);  // F5, while the settings forbid it
    EXPECT_EQ(world->player(0)->lives, lives);
    EXPECT_EQ(server()->cheatCount, 0);
    configuration.bDebugKeys = true;
    press(63);
    EXPECT_EQ(world->player(0)->lives, lives + 1);
    press(64);  // F6
    EXPECT_EQ(server()->cheatCount, 2);
    ASSERT_NE(server()->pWaveLayer->getFirstChild(), nullptr);
    press(66);  // F8
    EXPECT_EQ(server()->cheatCount, 3);
    EXPECT_TRUE(world->runUntil([&] { return server()->state != GameController::STATE_WAVE_RUNNING; }, 1.0));
}


// In debug mode F7 drops a power-up and a gift at places drawn afresh for
// each press, anywhere across the top of the screen, and the gift's weapon
// is drawn too: presses do not pile up at one spot with one weapon. Every
// machine sees the same drops, over a clean line and a lossy one.
TEST_F(GameControllerTest, DebugDropsLandAcrossTheTopWithDrawnWeapons)
{
    for (const LineConditions line : {LineConditions{}, LineConditions{0.2, 0.1, 0.05}}) {
        SCOPED_TRACE(line.loss);
        world.reset();
        start(1, NetRole::GAME_LOCAL, line);
        bAutokill = false;
        ASSERT_TRUE(playToState(GameController::STATE_WAVE_RUNNING));
        configuration.bDebugKeys = true;
        engine.engine->bDebugLocked = false;
        KivInput& input = *engine.engine->pKivInput;
        randomSeed = 12345;
        for (int press = 0; press < 4; ++press) {
            input.keys[65] = KivInput::kKeyDown;  // F7
            world->frame();
            input.keys[65] = 0;
            world->frame();
        }
        auto dropsOf = [](GameController* controller) {
            std::multiset<float> atomColumns, giftColumns;
            std::set<int32_t> giftTypes;
            for (ChildIterator walk(controller->pPickupLayer); !walk.done(); walk.next()) {
                if (auto* atom = dynamic_cast<CollectibleAtom*>(walk.current()))
                    atomColumns.insert(atom->position.x);
                if (auto* gift = dynamic_cast<CollectibleGift*>(walk.current())) {
                    giftColumns.insert(gift->position.x);
                    giftTypes.insert(gift->type);
                }
            }
            return std::tuple{atomColumns, giftColumns, giftTypes};
        };
        ASSERT_TRUE(world->runUntil(
            [&] {
                const auto [atoms, gifts, types] = dropsOf(client());
                return atoms.size() == 4 && gifts.size() == 4;
            },
            5.0))
            << "every drop reaches the client";
        const auto [atoms, gifts, types] = dropsOf(server());
        ASSERT_EQ(atoms.size(), 4u);
        ASSERT_EQ(gifts.size(), 4u);
        const float edge = 0.9f * float(KivGraphics::activeDesignWidth() / 2);
        for (const auto& columns : {atoms, gifts}) {
            EXPECT_EQ(std::set<float>(columns.begin(), columns.end()).size(), columns.size());
            EXPECT_GE(*columns.begin(), -edge);
            EXPECT_LE(*columns.rbegin(), edge);
        }
        EXPECT_GT(types.size(), 1u);
        EXPECT_LT(*types.rbegin(), CollectibleGift::kTypeCount);
        // The client holds the places as the wire carries them, to a fraction of a pixel.
        const auto [clientAtoms, clientGifts, clientTypes] = dropsOf(client());
        EXPECT_EQ(clientTypes, types);
        for (const auto& [own, seen] : {std::pair{atoms, clientAtoms}, std::pair{gifts, clientGifts}}) {
            ASSERT_EQ(seen.size(), own.size());
            for (auto a = own.begin(), b = seen.begin(); a != own.end(); ++a, ++b)
                EXPECT_NEAR(*b, *a, 0.5f);
        }
    }
}
