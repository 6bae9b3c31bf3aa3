/*
 * Runs the flow of a game. rpcSetState enters each state and local_onStateChange handles it. Each
 * planet goes from intro and arrival through its waves to the system clear, the warp and the next
 * planet; the run ends in game over or in victory and the ending. Waves are chosen by wave and
 * planet number and built on every machine into a releaser on the wave layer. The server clears
 * the wave when that layer is empty. Changes that other machines must see go out as remote calls,
 * and their local_ halves do the work. The replicated state carries the counters and the layer
 * pointers. On the server, save packets are written and restored.
 */
#include "flow/GameController.h"

#include "app/GameConfiguration.h"
#include "app/ProfileData.h"
#include "core/ChildIterator.h"
#include "core/ErrorManager.h"
#include "core/ExecutesOnClientScope.h"
#include "core/ExecutesOnServerScope.h"
#include "core/FormatString.h"
#include "core/GlobalRandom.h"
#include "core/KivCore.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "enemies/GroupReleaser.h"
#include "flow/AcrobaticsWaves.h"
#include "flow/BalloonWaves.h"
#include "flow/BossWaves.h"
#include "flow/CareerRecords.h"
#include "flow/CarouselWaves.h"
#include "flow/ContextHud.h"
#include "flow/ContextStarfield.h"
#include "flow/EggDroneWaves.h"
#include "flow/EggShipWaves.h"
#include "flow/FormationGroup.h"
#include "flow/FormationWaves.h"
#include "flow/GameControllerConstructCall.h"
#include "flow/GameControllerFadeOutMusicCall.h"
#include "flow/GameControllerHitAllTargetsCall.h"
#include "flow/GameControllerOnStateChangeCall.h"
#include "flow/GameControllerSetMessageCall.h"
#include "flow/GameControllerSetMusicCall.h"
#include "flow/GameControllerSetPlayerMessageCall.h"
#include "flow/GameControllerSetWaveCall.h"
#include "flow/GameControllerShakeCameraCall.h"
#include "flow/GameControllerShowZoneStripCall.h"
#include "flow/GameFlowServices.h"
#include "flow/GeometryWaves.h"
#include "flow/MissileStrikeWaves.h"
#include "flow/RecurringWaves.h"
#include "flow/TerminatorWaves.h"
#include "flow/WaveBuilder.h"
#include "flow/ZorbelWaves.h"
#include "media/BlendCamera.h"
#include "media/ContextBlender.h"
#include "media/FontQuad.h"
#include "media/KivAudio.h"
#include "media/KivGraphics.h"
#include "media/KivInput.h"
#include "media/SoundStream.h"
#include "net/NetRole.h"
#include "net/SetStateNumberCall.h"
#include "net/SpawnableClasses.h"
#include "text/Language.h"
#include "weapons/CollectibleAtom.h"
#include "weapons/CollectibleGift.h"
#include "world/ComponentRef.h"
#include "world/GameObject.h"
#include "world/HitCircle.h"
#include "world/MessengerLine.h"
#include "world/MyRootObject.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"
#include "world/WarningStrip.h"
#include "world/WorldCheck.h"
#include "world/WorldConsole.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

KIV_REGISTER_GAME_CLASS(GameController, Context, RuntimeClass::nameToClassID(u"GameController"))
KIV_SPAWNABLE(GameController)
// The play layer reaches a client that joins by its spawn.
KIV_SPAWNABLE(ContextBlender)

namespace {

// Ten waves per planet from planet 1 on. The constructor cuts the prologue, planet 0, to one wave.
constexpr int32_t kWavesOnAPlanet = 10;
// Stands before the enemy counts in the replicated state: "CNTS" in the
// bytes as they travel.
constexpr uint32_t kEnemyCountsTag = 0x53544E43;

// The debug keys, by scan code.
constexpr int kKeyF1 = 59;
constexpr int kKeyF5 = 63;
constexpr int kKeyF6 = 64;
constexpr int kKeyF7 = 65;
constexpr int kKeyF8 = 66;

// A bit of the core's debugLevel. When it is set, hit circles are drawn and the server draws the
// statistics overlay.
constexpr int32_t kDebugDisplays = 0x100;

// The key bindings' controls.
constexpr int kControlLeft = 0;
constexpr int kControlRight = 1;
constexpr int kControlUp = 2;
constexpr int kControlDown = 3;
constexpr int kControlMissile = 5;

// Music by planet; planet 0 sends none.
constexpr int32_t kPlanetMusic[GameController::kPlanetCount] = {0, 1, 2, 3, 1, 6, 2, 3, 1, 2, 6, 3, 7};

// The wave's releaser lets its content go three seconds after the wave
// is built, then everything at once.
constexpr double kWaveCountdown = 3.0;
constexpr double kWaveInterval = 0.001;
// Planets with waves of their own: comets on the way through the warp,
// lava rocks, and the last planet, which names the planets flown past.
constexpr int32_t kCometPlanet = 5;
constexpr int32_t kLavaPlanet = 10;
constexpr int32_t kPlimPlanet = 12;
// The wave within the last planet whose third line adds the extra cheer.
constexpr int32_t kEarthWave = 6;
// The rocks fly on the sixth wave of a planet, except on wave 16, which
// is closed.
constexpr int32_t kAsteroidWave = 5;
constexpr int32_t kClosedWave = 16;

// The weapon of the prologue, and the default one.
constexpr int32_t kPrologueWeapon = 4;
constexpr int32_t kPrologueWeaponLevel = 10;

// The unlockable that switches the progress indicator on.
constexpr int kProgressIndicator = 3;

// Gives an empty string when no language is active.
std::u16string text(int32_t index)
{
    const Language* language = Language::active();
    return language ? std::u16string(language->getText(StringId(index))) : std::u16string();
}

std::u16string keyName(int32_t code)
{
    KivInput* input = KivInput::active();
    // With no input, or a code outside the table of key names, the name is empty.
    if (!input || code < 0 || code >= int32_t(input->keyNames.size()))
        return {};
    return input->keyNames[size_t(code)];
}

GameConfiguration* settings()
{
    return gameFlowServices().pConfiguration;
}

int32_t keyBinding(int control)
{
    GameConfiguration* configuration = settings();
    return configuration ? configuration->keyBinding(0, control) : 0;
}

bool inGameHelp()
{
    GameConfiguration* configuration = settings();
    // In-game help counts as on when there is no configuration.
    return !configuration || configuration->bInGameHelp;
}

int32_t inputMode()
{
    KivInput* input = KivInput::active();
    // Touch mode is assumed when there is no input.
    return input ? input->inputMode : int32_t(KivInput::INPUT_TOUCH);
}

MyRootObject* worldRoot()
{
    NetRole* role = NetRole::current();
    // Null when there is no role, or when the root is of another class.
    return role ? dynamic_cast<MyRootObject*>(role->root) : nullptr;
}

// Every player of the root's list, in list order.
template <class Visit>
void forEachPlayer(Visit visit)
{
    MyRootObject* root = worldRoot();
    if (!root || !root->playerInfoList)
        return;
    for (ChildIterator walk(root->playerInfoList); !walk.done(); walk.next())
        if (auto* player = dynamic_cast<PlayerInfo*>(walk.current()))
            visit(*player);
}

int32_t countPlayers()
{
    int32_t count = 0;
    forEachPlayer([&](PlayerInfo&) { count++; });
    return count;
}

bool everyPlayerOut()
{
    // Starts false when there are no players, so an empty list never counts as everyone out. With
    // two players and only one of them out, the result stays false.
    bool bAllOut = countPlayers() > 0;
    forEachPlayer([&](PlayerInfo& player) { bAllOut = bAllOut && player.bOutOfLives; });
    return bAllOut;
}

PlayerInfo* soloPlayer()
{
    MyRootObject* root = worldRoot();
    // A player only when there is exactly one. Otherwise null, which switches off the solo speech,
    // medal bonuses and save slots.
    return root && root->countPlayers() == 1 ? dynamic_cast<PlayerInfo*>(root->playerInfoList->getFirstChild())
                                             : nullptr;
}

// A uniform draw of the global generator in [0, 1).
float globalUniform()
{
    return float(globalRandomReal());
}

void writeRawFloat(Packet& packet, float& value)
{
    // The float travels as its raw 32 bits, so it is not rounded the way doFloat16 rounds.
    uint32_t bits = std::bit_cast<uint32_t>(value);
    packet.doRaw(bits);
    value = std::bit_cast<float>(bits);
}

void serializeStatistics(Packet& packet, GameStatistics& record)
{
    // The record goes through a fixed image of kRecordBytes bytes. When reading, the record
    // changes only if every byte arrived without a packet error.
    uint8_t image[GameStatistics::kRecordBytes];
    if (packet.bWriting)
        record.writeRecord(image);
    for (uint8_t& byte : image)
        packet.doByte(byte);
    if (!packet.bWriting && !packet.hasError())
        record.readRecord(image);
}

}  // namespace

WorldController* GameController::make()
{
    return new GameController;
}

GameController::GameController()
{
    // The prologue gets one wave and every other planet ten. local_setWave, advanceCounters and
    // isLastWaveOfPlanet read this table.
    wavesPerPlanet.fill(kWavesOnAPlanet);
    wavesPerPlanet[0] = 1;
    statistics.reset();
    planetStatistics.reset();
    gameStatistics.reset();
    const int32_t halfWidth = KivGraphics::activeDesignWidth() / 2;
    const int32_t halfHeight = KivGraphics::activeDesignHeight() / 2;
    // The play bounds sit inside the design area: 20 in from the sides, 60 below the top and 70
    // above the bottom. A 1280 by 720 design gives left -620, right 620, top 300 and bottom -290.
    boundsLeft = float(20 - halfWidth);
    boundsTop = float(halfHeight - 60);
    boundsRight = float(halfWidth - 20);
    boundsBottom = float(70 - halfHeight);
}

GameController::~GameController()
{
    // Every sound and the music end with the game.
    if (KivAudio* audio = KivAudio::active()) {
        // Stopping and restarting the mixer output cuts every playing sound. pCurrentMusic is then
        // cleared, so nothing still names the stopped stream.
        audio->getMixer().stopOutput();
        audio->getMixer().startOutput();
        audio->pCurrentMusic = nullptr;
    }
    playerList.destroyChildren();
    targetList.destroyChildren();
}

KivBase* GameController::layer(Layer which)
{
    switch (which) {
    case LAYER_PICKUP: return pPickupLayer;
    case LAYER_ENEMY_SHOT: return pHostileShotLayer;
    case LAYER_LOW_EFFECTS: return pHazardLayer;
    case LAYER_ENEMY: return pWaveLayer;
    case LAYER_PLAYER_SHOT: return pPlayerShotLayer;
    case LAYER_SHOT_FLARE: return pWeaponEffectLayer;
    case LAYER_SHIP: return pShipLayer;
    case LAYER_TOP_EFFECTS: return pEffectLayer;
    default: return nullptr;
    }
}

// --- Construction ---------------------------------------------------------------------

void GameController::construct()
{
    GameControllerConstructCall call;
    call.target = this;
    call.callRemote();
}

void GameController::local_construct()
{
    // Difficulty is taken from the current profile and clamped to 0..kMaxDifficulty. Without a
    // profile, it keeps its value.
    if (ProfileData* profile = gameFlowServices().currentProfile())
        difficulty = std::clamp(profile->difficulty, 0, kMaxDifficulty);
    NetRole& role = *NetRole::current();

    // Each child is registered with the role before the remote add names it.
    auto adopt = [&](KivBase* parent, KivBase* child) {
        role.registerObject(child);
        parent->rpcAddChild(child);
    };
    pStarfield = new ContextStarfield;
    adopt(this, pStarfield);
    pPlayLayer = new ContextBlender;
    adopt(this, pPlayLayer);
    makeHud();
    // The eight layers go into the play layer in this order, from pickups to top effects.
    // local_construct must run before layer() returns anything.
    for (KivBase** layerMember : {&pPickupLayer, &pHostileShotLayer, &pHazardLayer, &pWaveLayer,
                                  &pPlayerShotLayer, &pWeaponEffectLayer, &pShipLayer, &pEffectLayer}) {
        *layerMember = new KivBase;
        adopt(pPlayLayer, *layerMember);
    }
    // Runs after every screen and layer has been made.
    restoreSavedProgress();
}

void GameController::restoreSavedProgress()
{
    // Only where the scope reports no client. Clients get the restored counters through the
    // replicated state.
    ExecutesOnClientScope serverOnly;
    if (serverOnly.bClient)
        return;
    MyRootObject* root = worldRoot();
    // A wave save takes priority over the planet checkpoint. With neither, a new game starts.
    const bool bWave = root && root->savegame[ProfileData::SAVEGAME_WAVE];
    const bool bPlanet = root && root->savegame[ProfileData::SAVEGAME_PLANET];
    if (!bWave && !bPlanet) {
        rpcSetState(STATE_START, 0.0);
        return;
    }
    Packet& saved = *root->savegame[bWave ? ProfileData::SAVEGAME_WAVE : ProfileData::SAVEGAME_PLANET];
    printWorldLine(u"GameController::local_construct",
                   bWave ? u"Restored wave progress..." : u"Starting from planet checkpoint...");
    // A checkpoint is read with planetOnly set, so no statistics are expected after the counters.
    serializeProgress(!bWave, saved);
    if (saved.hasError()) {
        // A save with impossible values starts a new game, as if there were none.
        Logger::logFrom(u"GameController::local_construct", u"The saved progress is damaged; starting a new game.");
        for (auto& packet : root->savegame)
            packet.reset();
        rpcSetState(STATE_START, 0.0);
        return;
    }
    // A restored game skips the start, intro and arrival states and goes to en route after three
    // seconds.
    rpcSetState(STATE_EN_ROUTE, 3.0);
}

// --- Replication and saves -------------------------------------------------------------

void GameController::netReplicate(Packet& packet)
{
    // Base fields come first. The order below is the layout on the wire, and both ends must follow
    // it.
    KivBase::netReplicate(packet);
    // Everything is read into copies first: a copy a peer damaged changes
    // nothing and is refused whole.
    int32_t readState = state;
    // The time in the state travels as a 16-bit float, so receivers get it rounded.
    float stateTime = float(timeInState);
    packet.doInt(readState);
    packet.doFloat16(stateTime);
    // Eleven screen pointers in a fixed order. When reading, the first three are checked by class,
    // and indexes 3 to 10 go straight into the layer fields.
    std::array<KivBase*, 11> pointers{pStarfield,   pPlayLayer, pHud,          pHostileShotLayer,
                                      pPickupLayer, pHazardLayer, pWaveLayer,  pPlayerShotLayer,
                                      pWeaponEffectLayer, pShipLayer, pEffectLayer};
    for (KivBase*& pointer : pointers)
        packet.doPointer2(pointer);
    // Wave, planet, waveInPlanet and difficulty travel as four ints in this order and are unpacked
    // in the same order below.
    std::array<int32_t, 4> numbers{wave, planet, waveInPlanet, difficulty};
    for (int32_t& number : numbers)
        packet.doInt(number);
    float readGameProgress = gameProgress;
    float readPlanetProgress = planetProgress;
    writeRawFloat(packet, readGameProgress);
    writeRawFloat(packet, readPlanetProgress);
    // When reading, these start at zero and take the packet's values; when writing, they carry the
    // live numbers.
    int32_t replicatedMusic = packet.bWriting ? music : 0;
    packet.doInt(replicatedMusic);
    int32_t cheats = packet.bWriting ? cheatCount : 0;
    int32_t spawned = packet.bWriting ? statistics.hitPointsSpawned : 0;
    int32_t destroyed = packet.bWriting ? statistics.damageDealt : 0;
    // The clean sweep at the wave's end is decided on every machine from
    // these two: a player who joins in the middle of a wave must start from
    // the server's counts, not from the enemies it saw. They follow a tag
    // (docs/protocol.md), so that the state of a game that sends no counts
    // is refused instead of read with the next command's bytes as counts.
    uint32_t countsTag = kEnemyCountsTag;
    int32_t enemiesSpawned = packet.bWriting ? statistics.enemiesSpawned : 0;
    int32_t enemiesKilled = packet.bWriting ? statistics.enemiesKilled : 0;
    packet.doInt(cheats);
    packet.doInt(spawned);
    packet.doInt(destroyed);
    packet.doRaw(countsTag);
    packet.doInt(enemiesSpawned);
    packet.doInt(enemiesKilled);
    // The writer stops here. Everything after checks and applies what was read.
    if (packet.bWriting)
        return;
    // The tag check comes before any other check, so a packet without counts is refused whatever
    // its other values are.
    if (countsTag != kEnemyCountsTag) {
        KIV_LOG(u"Refused the game's state: it carries no enemy counts, as a game of an earlier layout sends it.");
        packet.setError();
        return;
    }
    // Numbers that cannot be a game's, or screens of another class, refuse
    // the copy.
    auto* readStarfield = dynamic_cast<ContextStarfield*>(pointers[0]);
    auto* readPlayLayer = dynamic_cast<ContextBlender*>(pointers[1]);
    auto* readHud = dynamic_cast<ContextHud*>(pointers[2]);
    const auto [readWave, readPlanet, readWaveInPlanet, readDifficulty] = numbers;
    // The progress must pass isConsistentProgress, and difficulty, music and state must each be in
    // range. A pointer that is not null must have the right class. Any failure marks the packet in
    // error.
    if (!isConsistentProgress(readWave, readPlanet, readWaveInPlanet) || readDifficulty < 0 ||
        readDifficulty > kMaxDifficulty || replicatedMusic < MUSIC_NONE || replicatedMusic > MUSIC_THEME ||
        readState < 0 || readState > STATE_END || (pointers[0] && !readStarfield) ||
        (pointers[1] && !readPlayLayer) || (pointers[2] && !readHud))
        packet.setError();
    // An error from these checks or from the packet itself leaves every field as it was.
    if (packet.hasError())
        return;
    state = readState;
    timeInState = stateTime;
    pStarfield = readStarfield;
    pPlayLayer = readPlayLayer;
    pHud = readHud;
    pHostileShotLayer = pointers[3];
    pPickupLayer = pointers[4];
    pHazardLayer = pointers[5];
    pWaveLayer = pointers[6];
    pPlayerShotLayer = pointers[7];
    pWeaponEffectLayer = pointers[8];
    pShipLayer = pointers[9];
    pEffectLayer = pointers[10];
    wave = readWave;
    planet = readPlanet;
    waveInPlanet = readWaveInPlanet;
    difficulty = readDifficulty;
    gameProgress = readGameProgress;
    planetProgress = readPlanetProgress;
    music = replicatedMusic;
    cheatCount = cheats;
    statistics.hitPointsSpawned = spawned;
    statistics.damageDealt = destroyed;
    statistics.enemiesSpawned = enemiesSpawned;
    statistics.enemiesKilled = enemiesKilled;
}

void GameController::netPostReplicate()
{
    // Only where the scope reports no server, the replicated music is started again.
    // local_setMusic plays nothing on a server in any case.
    ExecutesOnServerScope clientsOnly;
    if (!clientsOnly.bServer)
        local_setMusic(music);
}

bool GameController::isConsistentProgress(int32_t wave, int32_t planet, int32_t waveInPlanet)
{
    // Wave 0 is the prologue: planet 0, wave 0 within the planet.
    if (wave == 0)
        return planet == 0 && waveInPlanet == 0;
    // After the last wave is cleared the numbers stand one past it.
    if (wave == kLastWave + 1)
        return planet == kPlanetsDone && waveInPlanet == 0;
    // The other waves fall ten to a planet from planet 1. Wave 1 is planet 1 wave 0, wave 10 is
    // planet 1 wave 9, and wave 11 is planet 2 wave 0.
    return wave > 0 && wave <= kLastWave && planet == (wave - 1) / kWavesOnAPlanet + 1 &&
           waveInPlanet == (wave - 1) % kWavesOnAPlanet;
}

void GameController::serializeProgress(bool planetOnly, Packet& packet)
{
    // The values are read into copies, so a refused save changes none of the game's fields.
    int32_t savedWave = wave, savedPlanet = planet, savedWaveInPlanet = waveInPlanet, savedDifficulty = difficulty;
    float savedGameProgress = gameProgress, savedPlanetProgress = planetProgress;
    int32_t savedCheats = cheatCount;
    GameStatistics savedPlanetStatistics = planetStatistics;
    GameStatistics savedGameStatistics = gameStatistics;
    packet.doInt(savedWave);
    packet.doInt(savedPlanet);
    packet.doInt(savedWaveInPlanet);
    packet.doInt(savedDifficulty);
    writeRawFloat(packet, savedGameProgress);
    writeRawFloat(packet, savedPlanetProgress);
    packet.doInt(savedCheats);
    // A planet checkpoint holds only the counters. A wave save adds the planet and game
    // statistics.
    if (!planetOnly) {
        serializeStatistics(packet, savedPlanetStatistics);
        serializeStatistics(packet, savedGameStatistics);
    }
    if (packet.bWriting)
        return;
    // A save is resumed at the start of a wave: wave 120 at most.
    if (packet.hasError() || savedWave > kLastWave || !isConsistentProgress(savedWave, savedPlanet, savedWaveInPlanet) ||
        savedDifficulty < 0 || savedDifficulty > kMaxDifficulty || savedCheats < 0) {
        // Refuses wave kLastWave + 1 as well, although replication accepts it.
        Logger::logFrom(u"GameController::serializeProgress",
                        formatString(u"Refused saved progress: wave %d, planet %d, wave in planet %d, difficulty %d.",
                                     savedWave, savedPlanet, savedWaveInPlanet, savedDifficulty));
        // The error tells restoreSavedProgress to drop every save and start a new game.
        packet.setError();
        return;
    }
    wave = savedWave;
    planet = savedPlanet;
    waveInPlanet = savedWaveInPlanet;
    difficulty = savedDifficulty;
    gameProgress = savedGameProgress;
    planetProgress = savedPlanetProgress;
    cheatCount = savedCheats;
    if (!planetOnly) {
        planetStatistics = savedPlanetStatistics;
        gameStatistics = savedGameStatistics;
    }
}

// --- Remote calls ---------------------------------------------------------------------

void GameController::rpcOnStateChange()
{
    GameControllerOnStateChangeCall call;
    call.target = this;
    call.callRemote();
}

void GameController::onStateChange()
{
    // The new state's number is sent first, then the call that runs its handler.
    SetStateNumberCall number;
    number.target = this;
    number.newState = state;
    number.callRemote();
    rpcOnStateChange();
}

void GameController::setWave(int32_t newWave)
{
    KIV_ASSERT(newWave >= 0 && newWave <= kLastWave);
    GameControllerSetWaveCall call;
    call.target = this;
    call.wave = newWave;
    call.callRemote();
}

void GameController::local_setWave(int32_t newWave)
{
    wave = newWave;
    // Walks the per-planet table. Wave 15 takes 1 for planet 0 and 10 for planet 1, leaving 4, so
    // it is planet 2, wave 4 within the planet. The walk stops at the last planet, which takes any
    // remainder.
    int32_t rest = newWave;
    int32_t walked = 0;
    while (walked < kPlanetCount - 1 && rest >= wavesPerPlanet[size_t(walked)])
        rest -= wavesPerPlanet[size_t(walked++)];
    planet = walked;
    waveInPlanet = rest;
    printWorldLine(u"GameController::local_setWave",
                   formatString(u"wave=%d, planet=%d, waveInPlanet=%d", wave, planet, waveInPlanet));
    // Setting a wave removes, by remote call, whatever the wave layer holds.
    if (pWaveLayer)
        pWaveLayer->rpcDestroyChildren();
}

SoundStream* GameController::musicEnum2SoundStream(int32_t value)
{
    // Indexed by music number. Entry 0 means no music and gives null.
    static const char16_t* const kStreams[] = {nullptr,      u"musicGame1",     u"musicGame2", u"musicGame3",
                                               u"musicBossFight", u"musicPlim", u"musicWin",   u"musicTheme"};
    if (value < MUSIC_NONE || value > MUSIC_THEME)
        KIV_ERROR(u"Should not be here.");
    if (!kStreams[value])
        return nullptr;
    return static_cast<SoundStream*>(ResourceManager::active()->find(true, kStreams[value]));
}

void GameController::setMusic(int32_t newMusic)
{
    KIV_ASSERT(newMusic >= MUSIC_NONE && newMusic <= MUSIC_THEME);
    GameControllerSetMusicCall call;
    call.target = this;
    call.music = newMusic;
    call.callRemote();
}

void GameController::local_setMusic(int32_t newMusic)
{
    music = newMusic;
    NetRole* role = NetRole::current();
    GameConfiguration* configuration = settings();
    KivAudio* audio = KivAudio::active();
    // Music plays only on a client of a game that is not hosted, with audio present, sound not
    // silenced and music switched on. The number is stored before this check, so replication still
    // carries it.
    if (!role || role->bIsServer || role->bHostedGame || !audio || KivAudio::isSilent() ||
        (configuration && !configuration->bInGameMusic))
        return;
    // The same music plays on untouched; another one stops the current
    // stream at once and starts from its beginning.
    audio->setMusic(musicEnum2SoundStream(newMusic));
}

void GameController::fadeOutMusic(float seconds)
{
    GameControllerFadeOutMusicCall call;
    call.target = this;
    call.seconds = seconds;
    call.callRemote();
}

void GameController::local_fadeOutMusic(float seconds)
{
    NetRole* role = NetRole::current();
    KivAudio* audio = KivAudio::active();
    // Clients with music playing fade it to silence over the given seconds and then drop the
    // stream. The number is cleared on every machine, so replication carries no music afterwards.
    if (role && role->isClient() && audio && audio->pCurrentMusic) {
        audio->pCurrentMusic->setVolume(0.0f, seconds);
        audio->pCurrentMusic = nullptr;
    }
    music = MUSIC_NONE;
}

bool GameController::isMessengerLine(int32_t messenger)
{
    // The five messenger numbers that have a line in the hud. messengerLine maps them to the hud's
    // slots.
    return messenger == 1 || messenger == 2 || messenger == 3 || messenger == 8 || messenger == 9;
}

void GameController::setMessage(int32_t messenger, int32_t textIndex, float seconds, const std::u16string& message)
{
    KIV_ASSERT(isMessengerLine(messenger));
    GameControllerSetMessageCall call;
    call.target = this;
    call.messenger = messenger;
    call.textIndex = textIndex;
    // Text is cut to kMaxMessageLength characters before it travels.
    call.text = message.substr(0, size_t(kMaxMessageLength));
    call.seconds = seconds;
    call.callRemote();
}

void GameController::local_setMessage(int32_t messenger, int32_t textIndex, const std::u16string& message,
                                      float seconds)
{
    if (!isMessengerLine(messenger))
        KIV_ERROR(u"Unknown messenger.");
    if (MessengerLine* line = messengerLine(messenger))
        line->showText(textIndex >= 1 ? text(textIndex) : message, seconds);
}

void GameController::setPlayerMessage(uint32_t hostUID, int32_t line, int32_t textNumber, double seconds)
{
    // The short form, with no text sent.
    setPlayerMessage(hostUID, line, textNumber, float(seconds), u"");
}

void GameController::setPlayerMessage(uint32_t hostId, int32_t messenger, int32_t textIndex, float seconds,
                                      const std::u16string& message)
{
    KIV_ASSERT(isMessengerLine(messenger));
    GameControllerSetPlayerMessageCall call;
    call.target = this;
    call.hostId = hostId;
    call.messenger = messenger;
    call.textIndex = textIndex;
    call.text = message.substr(0, size_t(kMaxMessageLength));
    call.seconds = seconds;
    call.callRemote();
}

void GameController::local_setPlayerMessage(uint32_t hostId, int32_t messenger, int32_t textIndex,
                                            const std::u16string& message, float seconds)
{
    NetRole* role = NetRole::current();
    // Every machine runs the call, but only the one whose hostUID matches the given id shows the
    // line.
    if (role && role->hostUID == hostId)
        local_setMessage(messenger, textIndex, message, seconds);
}

void GameController::showZoneStrip(Vec3 position, float size, bool safe)
{
    GameControllerShowZoneStripCall call;
    call.target = this;
    call.position = position;
    call.size = size;
    call.bSafe = safe;
    call.callRemote();
}

void GameController::local_showZoneStrip(Vec3 position, float size, bool safe)
{
    // The position is cut to whole units and z is dropped.
    const Vec3 at{std::trunc(position.x), std::trunc(position.y), 0.0f};
    // With safe set the strip comes from spawnWarningStripA, otherwise from spawnWarningStripB. It
    // goes into the hazard layer, or is deleted when there is no such layer.
    KivBase* strip = safe ? static_cast<KivBase*>(spawnWarningStripA(at, size))
                          : static_cast<KivBase*>(spawnWarningStripB(at, size));
    if (strip && pHazardLayer)
        pHazardLayer->addChild(strip);
    else
        delete strip;
}

void GameController::shakeCamera(float amplitude, float duration)
{
    GameControllerShakeCameraCall call;
    call.target = this;
    call.amplitude = amplitude;
    call.duration = duration;
    call.callRemote();
}

void GameController::local_shakeCamera(float amplitude, float duration)
{
    // The starfield and the play layer shake alike, each from time 0. A screen without a blend
    // camera is skipped.
    for (ContextBlender* shaken : {static_cast<ContextBlender*>(pStarfield), pPlayLayer}) {
        BlendCamera* camera = shaken ? shaken->blendCamera() : nullptr;
        if (!camera)
            continue;
        camera->shakeStrength = amplitude;
        camera->shakeTime = 0.0;
        camera->shakeDuration = duration;
    }
}

void GameController::hitAllTargets(KivBase* source, int32_t amount, int32_t kind, Vec3 position)
{
    GameControllerHitAllTargetsCall call;
    call.target = this;
    call.source = source;
    call.amount = amount;
    call.kind = kind;
    // z is always sent as 0.
    call.position = {position.x, position.y, 0.0f};
    call.callRemote();
}

// --- Messages ---------------------------------------------------------------------------

bool GameController::isLocalGame() const
{
    NetRole* role = NetRole::current();
    return role && role->gameType == NetRole::GAME_LOCAL;
}

void GameController::showTip(int32_t textIndex1, int32_t textIndex2, const std::u16string& text1,
                             const std::u16string& text2, double seconds)
{
    // Tips show only in a local game with in-game help on. The second line is sent only when it
    // has an index or text.
    if (!isLocalGame() || !inGameHelp())
        return;
    setMessage(8, textIndex1, float(seconds), text1);
    if (textIndex2 != 0 || !text2.empty())
        setMessage(9, textIndex2, float(seconds), text2);
}

void GameController::soloSay(const std::u16string& message, double seconds)
{
    if (!isLocalGame())
        return;
    // Speaks only in a local game with exactly one player who has a ship.
    PlayerInfo* solo = soloPlayer();
    if (PlayerObject* ship = solo ? solo->getShip() : nullptr)
        ship->say(0, message, seconds);
}

// --- The head-up display ---------------------------------------------------------------

void GameController::makeHud()
{
    pHud = new ContextHud;
    NetRole::current()->registerObject(pHud);
    rpcAddChild(pHud);
}

Context* GameController::hudContext() const
{
    return pHud;
}

MessengerLine* GameController::messengerLine(int32_t messenger)
{
    static constexpr int32_t kLineNumbers[] = {1, 2, 3, 8, 9};
    // Messenger kLineNumbers[i] uses slot i of the hud's lines, so messenger 8 uses slot 3.
    // Nothing is found while there is no hud.
    for (size_t i = 0; pHud && i < std::size(kLineNumbers); ++i)
        if (kLineNumbers[i] == messenger)
            return &pHud->messengerLines[i];
    return nullptr;
}

// --- The game's states ------------------------------------------------------------------

void GameController::openStoryOverlay(int32_t number)
{
    GameFlowServices& services = gameFlowServices();
    MyRootObject* root = worldRoot();
    // Opens nothing unless both story services and a root exist.
    if (!services.makeStoryOverlay || !services.selectStory || !root)
        return;
    KivBase* overlay = services.makeStoryOverlay();
    NetRole::current()->registerObject(overlay);
    services.selectStory(overlay, number);
    overlay->rpcNetPostReplicate();
    overlay->rpcNetOnInitialState();
    root->setContextOverlay(overlay);
}

void GameController::setEveryShipsWeapon(int32_t type, int32_t level)
{
    forEachPlayer([&](PlayerInfo& player) {
        if (PlayerObject* ship = player.getShip())
            ship->setWeapon(type, level);
    });
}

void GameController::giveEveryPlayerBonus(int32_t kind, int32_t value)
{
    forEachPlayer([&](PlayerInfo& player) { player.giveBonus(kind, value); });
}

bool GameController::isLastWaveOfPlanet() const
{
    // True on the wave index wavesPerPlanet - 1. That is index 9 on a normal planet and index 0 on
    // the prologue, whose only wave is therefore its boss wave.
    return planet < kPlanetCount && waveInPlanet == wavesPerPlanet[size_t(planet)] - 1;
}

void GameController::local_onStateChange()
{
    // Each state does its work, then schedules the next one through rpcSetState with a delay in
    // seconds. STATE_WAVE_RUNNING waits for the server tick, and STATE_WAVE_CLEARED waits for
    // advanceCounters to choose.
    switch (state) {
    case STATE_START:
        // Opens story 1, then the first planet intro one second later.
        openStoryOverlay(1);
        rpcSetState(STATE_PLANET_INTRO, 1.0);
        break;
    case STATE_PLANET_INTRO:
        // Planets 1 to 12 open stories 2 to 13. The ending opens story 14.
        if (planet >= 1 && planet <= 12)
            openStoryOverlay(planet + 1);
        // The prologue hands out its weapon. Reaching planet 1 resets every ship to weapon 0,
        // level 0.
        if (planet == 0)
            setEveryShipsWeapon(kPrologueWeapon, kPrologueWeaponLevel);
        else if (planet == 1)
            setEveryShipsWeapon(0, 0);
        rpcSetState(STATE_ARRIVE, 1.0);
        break;
    case STATE_ARRIVE:
        // On arrival the starfield slows to 25.
        if (pStarfield)
            pStarfield->setSpeed({0.0f, 25.0f, 0.0f}, false);
        if (planet == 0)
            showArrivalHints();
        // From planet 2 on, arrival follows a hyperspace warp. Planet 1 is reached from the
        // prologue without one.
        if (planet >= 2)
            playSoundOnClient(u"hyperspaceEngineStop");
        rpcSetState(STATE_EN_ROUTE, 3.0);
        break;
    case STATE_EN_ROUTE:
        // A new planet starts its statistics from zero.
        planetStatistics.reset();
        if (planet < 0 || planet >= kPlanetCount)
            KIV_ERROR(u"Should not be here");
        if (planet == 0) {
            setMessage(2, STR_PLANETNAME0, 3.0f, u"");
        } else {
            // Planets 5 and 10, the comet and lava planets, get the encounter line instead of the
            // en-route one.
            setMessage(1, planet == 5 || planet == 10 ? STR_WAVEENCOUNTER : STR_WAVEENROUTE, 3.0f, u"");
            setMessage(2, 0, 3.0f, text(STR_PLANETNAME0 + planet));
            setMusic(kPlanetMusic[planet]);
        }
        rpcSetState(STATE_NEXT_WAVE, 4.0);
        break;
    case STATE_NEXT_WAVE:
        // Catch-up pickups are launched before the wave's statistics are reset and the wave is
        // built.
        launchCatchUpPowerups();
        statistics.reset();
        setMessage(2, 0, 3.0f, waveNumberText());
        buildWave();
        // Every machine passes here at the same place of the stream, the
        // wave's objects registered.
        WorldCheck::writeAt(formatString(u"wave %d", wave));
        rpcSetState(STATE_WAVE_START, 3.0);
        break;
    case STATE_WAVE_START:
        // A solo speech bubble on the prologue, the first wave and wave 16.
        if (wave == 0)
            soloSay(text(STR_BUBBLEFIREATWILL), 0.0);
        else if (wave == 1)
            soloSay(text(STR_BUBBLEZORBELS), 0.0);
        else if (wave == 16)
            soloSay(text(STR_BUBBLEMONEYBACK), 0.0);
        rpcSetState(STATE_WAVE_RUNNING, 0.1);
        break;
    case STATE_WAVE_RUNNING:
        break;
    case STATE_WAVE_CLEARED:
        // advanceCounters moves the counters on and chooses the next state.
        advanceCounters();
        break;
    case STATE_SAVE_PROGRESS:
        // waveInPlanet is 0 here only after advanceCounters moved to a new planet or finished the
        // game, and that is what marks the planet as done.
        saveProgress(waveInPlanet == 0);
        break;
    case STATE_SYSTEM_CLEAR:
        playSoundOnClient(u"soundMinorWin");
        // Planet 1 here means the prologue has just been cleared, so it gets its own lines.
        if (planet == 1) {
            setMessage(2, STR_WAVEOUTSTANDING, 3.0f, u"");
            soloSay(text(STR_BUBBLESTAYOUT), 4.0);
        } else {
            setMessage(2, STR_WAVESYSTEMCLEAR, 3.0f, u"");
            setMessage(3, STR_WAVESYSTEMCLEARB, 3.0f, u"");
        }
        rpcSetState(STATE_SAVE_PROGRESS, 3.0);
        break;
    case STATE_WARP_OUT:
        showWarpTip();
        // Leaving the prologue is not a hyperspace warp: there is no starfield burst and no engine
        // sound, and the next planet comes after five seconds.
        if (planet == 1) {
            rpcSetState(STATE_NEXT_PLANET, 5.0);
            break;
        }
        if (pStarfield)
            pStarfield->setSpeed({0.0f, 3000.0f, 0.0f}, true);
        playSoundOnClient(u"hyperspaceEngine");
        rpcSetState(STATE_NEXT_PLANET, 7.0);
        break;
    case STATE_NEXT_PLANET:
        // Closes the screen wipe on clients before the next intro.
        closeWipeOnClients();
        rpcSetState(STATE_PLANET_INTRO, 2.0);
        break;
    case STATE_GAME_OVER_DELAY:
        WorldCheck::writeAt(u"game over");
        // Records the lost game in the profile before the music fades.
        finishGame(false);
        fadeOutMusic(2.0f);
        rpcSetState(STATE_GAME_OVER, 3.0);
        break;
    case STATE_GAME_OVER:
        setMessage(2, STR_GAMEOVER, 7.0f, u"");
        playSoundOnClient(u"soundGameOver");
        showGameOverTip();
        rpcSetState(STATE_GAME_OVER_END, 10.0);
        break;
    case STATE_VICTORY:
        playSoundOnClient(u"soundMinorWin");
        setMessage(2, STR_WAVEEXCELLENT, 6.0f, u"");
        rpcSetState(STATE_ENDING, 10.0);
        break;
    case STATE_ENDING:
        openStoryOverlay(14);
        // Opens the ending story, then ends almost at once.
        rpcSetState(STATE_END, 0.001);
        break;
    case STATE_GAME_OVER_END:
        closeWipeOnClients();
        rpcSetState(STATE_END, 2.0);
        break;
    case STATE_END:
        // Setting the quit reason ends the game for this machine's role.
        if (NetRole* role = NetRole::current())
            role->quitReason = NetRole::QUIT_GAMEOVER;
        break;
    default:
        break;
    }
}

void GameController::closeWipeOnClients()
{
    // Only where the scope reports no server.
    ExecutesOnServerScope clientsOnly;
    if (clientsOnly.bServer)
        return;
    if (gameFlowServices().closeScreenWipe)
        gameFlowServices().closeScreenWipe();
}

void GameController::showArrivalHints()
{
    NetRole* role = NetRole::current();
    const int32_t gameType = role ? role->gameType : NetRole::GAME_LOCAL;
    // Network games show only the chat-key tip.
    if (gameType == NetRole::GAME_LAN || gameType == NetRole::GAME_INTERNET) {
        GameConfiguration* configuration = settings();
        setMessage(9, 0, 4.0f, formatString(text(STR_TIPCHAT), keyName(configuration ? configuration->chatKey : 0)));
        return;
    }
    if (gameType != NetRole::GAME_LOCAL || !inGameHelp())
        return;
    if (inputMode() == KivInput::INPUT_TOUCH) {
        GameConfiguration* configuration = settings();
        // The firing method, clamped to 0..3, picks its description. A bar splits the description
        // into two tip lines, so "A|B" becomes "A" and "B".
        const int32_t method = configuration ? std::clamp(configuration->firingMethod, 0, 3) : 0;
        const std::u16string description = text(STR_ENUMFIRINGMETHOD0DESC + method);
        const size_t bar = description.find(u'|');
        if (bar == std::u16string::npos)
            showTip(0, 0, description, u"", 5.0);
        else
            showTip(0, 0, description.substr(0, bar), description.substr(bar + 1), 5.0);
    } else if (inputMode() == KivInput::INPUT_MOUSE) {
        // With the mouse, the solo ship names the up, down, left and right keys from key binding
        // set 0.
        soloSay(formatString(text(STR_TIPFLYAROUND), keyName(keyBinding(kControlUp)), keyName(keyBinding(kControlDown)),
                             keyName(keyBinding(kControlLeft)), keyName(keyBinding(kControlRight))),
                4.0);
    }
}

void GameController::launchCatchUpPowerups()
{
    const int32_t halfWidth = KivGraphics::activeDesignWidth() / 2;
    const int32_t halfHeight = KivGraphics::activeDesignHeight() / 2;
    // The target weapon level is planet / 2 - 1, plus 3 on a planet's last wave. Planet 6's boss
    // wave gives 5, while planet 1 gives -1, so no pickups.
    const int32_t target = planet / 2 - 1 + (isLastWaveOfPlanet() ? 3 : 0);
    NetRole& role = *NetRole::current();
    forEachPlayer([&](PlayerInfo& player) {
        PlayerObject* ship = player.getShip();
        const int32_t level = ship ? ship->weaponLevel() : 0;
        // Players already at or above the target get no atoms and no charity bonus.
        if (level >= target)
            return;
        for (int32_t i = level; i < target; ++i) {
            auto* atom = new CollectibleAtom;
            role.registerObject(atom);
            // Atoms start across ±0.9 of the half width and between 1.05 and 1.3 half heights,
            // above the top edge.
            const float u = role.random.getF(0.25f);
            const float v = role.random.getF(1.8f);
            atom->launch(float(halfWidth) * (v - 0.9f), float(halfHeight) * (1.05f + u));
            atom->rpcNetPostReplicate();
            atom->rpcNetOnInitialState();
            // Each atom is reserved for the player it was launched for.
            atom->setReservedCollector(&player);
            if (pPickupLayer)
                pPickupLayer->rpcAddChild(atom);
        }
        // The bonus is given once per player that received atoms, whatever their number.
        player.giveBonus(PlayerInfo::BONUS_CHARITY, 0);
    });
}

void GameController::spawnWave(GroupReleaser& releaser)
{
    // Waves 0, 3 and 6 of every planet are formation waves.
    if (waveInPlanet == 0 || waveInPlanet == 3 || waveInPlanet == 6) {
        spawnFormationWave(releaser);
        return;
    }
    WaveBuilder builder(*this);
    // Wave index 5 of the planet is the asteroid belt, or the closed wave.
    if (waveInPlanet == kAsteroidWave) {
        spawnAsteroidBelt(builder, releaser);
        return;
    }
    // The remaining waves are chosen by their absolute number. A number not listed builds nothing.
    switch (wave) {
    case 2:
        waveGeneratorName = "Acrobatics";
        releaser.holdMember(AcrobaticsWaves::spawnWaveAcrobatics(builder, 16, false, false, 250.0f));
        break;
    case 3:
        waveGeneratorName = "Balloon";
        releaser.holdMember(BalloonWaves::spawnWaveBalloon(builder, 20, 1.5f, 50.0f, 75.0f, 3, 4));
        break;
    case 5:
        waveGeneratorName = "MissileStrike1";
        releaser.holdMember(MissileStrikeWaves::spawnWaveMissileStrike1(builder, 0.5f, 250.0f));
        break;
    case 8:
        waveGeneratorName = "Carousel";
        releaser.holdMember(CarouselWaves::spawnWaveCarousel(builder, 2, 3));
        break;
    case 12:
        waveGeneratorName = "Harmonics";
        releaser.holdMember(CarouselWaves::spawnWaveHarmonics(builder, 1));
        break;
    case 13:
        waveGeneratorName = "Geometry";
        releaser.holdMember(GeometryWaves::spawnWaveGeometry(builder, 10, 3, 100.0f));
        break;
    case 15:
        waveGeneratorName = "EggDrone1";
        releaser.holdMember(EggDroneWaves::spawnWaveEggDrone1(builder, 1.0f, 3.0f, 100.0f, 0.5f, 3.0f, 3.0f));
        break;
    case 18:
        waveGeneratorName = "Surrounded";
        releaser.holdMember(ZorbelWaves::spawnWaveSurrounded(builder, 12, 250.0f));
        break;
    case 22:
        waveGeneratorName = "Huddle";
        releaser.holdMember(GeometryWaves::spawnWaveHuddle(builder, 10, 5, 50.0f));
        break;
    case 23:
        waveGeneratorName = "Saucers";
        releaser.holdMember(BalloonWaves::spawnWaveSaucers(builder, 20, 0.25f, 2.5f, 100.0f, 300.0f));
        break;
    case 25:
        waveGeneratorName = "EggShipFlyBy";
        releaser.holdMember(EggShipWaves::spawnWaveEggShipFlyBy(builder, 12, true, 2.0f, 150.0f));
        break;
    case 28:
        waveGeneratorName = "SquareDancing";
        releaser.holdMember(GeometryWaves::spawnWaveSquareDancing(builder, 3, 3, 100.0f));
        break;
    case 32:
        waveGeneratorName = "Terminators";
        releaser.holdMember(TerminatorWaves::spawnWaveTerminators(builder, 30, 4));
        break;
    case 33:
        waveGeneratorName = "Reinforcements";
        releaser.holdMember(AcrobaticsWaves::spawnWaveReinforcements(builder, 10, 50.0f));
        break;
    case 35:
        waveGeneratorName = "Acrobatics";
        releaser.holdMember(AcrobaticsWaves::spawnWaveAcrobatics(builder, 10, false, false, 250.0f));
        releaser.holdMember(AcrobaticsWaves::spawnWaveAcrobatics(builder, 10, true, true, 250.0f));
        break;
    case 38:
        waveGeneratorName = "Huddle";
        releaser.holdMember(GeometryWaves::spawnWaveHuddle(builder, 11, 6, 65.0f));
        break;
    case 52:
        waveGeneratorName = "Carousel";
        releaser.holdMember(CarouselWaves::spawnWaveCarousel(builder, 3, 2));
        break;
    case 53:
        waveGeneratorName = "EggShipsIn";
        releaser.holdMember(EggShipWaves::spawnWaveEggShipsIn(builder, 100.0f, 200.0f, 1.0f, 3.0f));
        break;
    case 55:
        waveGeneratorName = "Balloon";
        releaser.holdMember(BalloonWaves::spawnWaveBalloon(builder, 30, 1.0f, 50.0f, 100.0f, 0, 3));
        break;
    case 58:
        waveGeneratorName = "SquareDancing";
        releaser.holdMember(GeometryWaves::spawnWaveSquareDancing(builder, 4, 3, 125.0f));
        break;
    case 62:
        waveGeneratorName = "ZorbelWave";
        releaser.holdMember(ZorbelWaves::spawnWaveZorbelWave(builder, 25, 2.5f * std::numbers::pi_v<float>, 1.0f, 75.0f));
        break;
    case 63:
        waveGeneratorName = "Huddle";
        releaser.holdMember(GeometryWaves::spawnWaveHuddle(builder, 12, 7, 80.0f));
        break;
    case 65:
        waveGeneratorName = "Terminators";
        releaser.holdMember(TerminatorWaves::spawnWaveTerminators(builder, 45, 6));
        break;
    case 68:
        waveGeneratorName = "Reinforcements";
        releaser.holdMember(AcrobaticsWaves::spawnWaveReinforcements(builder, 12, 100.0f));
        break;
    case 72:
        waveGeneratorName = "EggDrone2";
        releaser.holdMember(EggDroneWaves::spawnWaveEggDrone2(builder, 1.0f, 3.0f, 150.0f, 0.5f, 3.0f, 3.0f));
        break;
    case 73:
        waveGeneratorName = "MissileStrike2";
        releaser.holdMember(MissileStrikeWaves::spawnWaveMissileStrike2(builder, 0.25f, 300.0f));
        break;
    case 75:
        waveGeneratorName = "Surrounded";
        releaser.holdMember(ZorbelWaves::spawnWaveSurrounded(builder, 20, 400.0f));
        break;
    case 78:
        waveGeneratorName = "Saucers";
        releaser.holdMember(BalloonWaves::spawnWaveSaucers(builder, 35, 0.25f, 2.5f, 100.0f, 300.0f));
        break;
    case 82:
        waveGeneratorName = "Harmonics";
        releaser.holdMember(CarouselWaves::spawnWaveHarmonics(builder, 2));
        break;
    case 83:
        waveGeneratorName = "Reinforcements";
        releaser.holdMember(AcrobaticsWaves::spawnWaveReinforcements(builder, 15, 125.0f));
        break;
    case 85:
        waveGeneratorName = "EggShipFlyBy";
        releaser.holdMember(EggShipWaves::spawnWaveEggShipFlyBy(builder, 16, false, 1.5f, 200.0f));
        break;
    case 88:
        waveGeneratorName = "ZorbelWave";
        releaser.holdMember(ZorbelWaves::spawnWaveZorbelWave(builder, 40, 2.0f * std::numbers::pi_v<float>, 0.75f, 100.0f));
        break;
    case 102:
        waveGeneratorName = "SquareDancing";
        releaser.holdMember(GeometryWaves::spawnWaveSquareDancing(builder, 6, 2, 150.0f));
        break;
    case 103:
        waveGeneratorName = "Geometry";
        releaser.holdMember(GeometryWaves::spawnWaveGeometry(builder, 12, 5, 100.0f));
        break;
    case 105:
        waveGeneratorName = "Carousel";
        releaser.holdMember(CarouselWaves::spawnWaveCarousel(builder, 4, 1));
        break;
    case 108:
        waveGeneratorName = "Balloon";
        releaser.holdMember(BalloonWaves::spawnWaveBalloon(builder, 50, 0.75f, 50.0f, 150.0f, 0, 1));
        break;
    case 112:
        waveGeneratorName = "Saucers";
        releaser.holdMember(BalloonWaves::spawnWaveSaucers(builder, 40, 0.25f, 2.5f, 100.0f, 300.0f));
        break;
    case 113:
        waveGeneratorName = "Terminators";
        releaser.holdMember(TerminatorWaves::spawnWaveTerminators(builder, 60, 8));
        break;
    case 115:
        waveGeneratorName = "Acrobatics";
        releaser.holdMember(AcrobaticsWaves::spawnWaveAcrobatics(builder, 14, false, false, 250.0f));
        releaser.holdMember(AcrobaticsWaves::spawnWaveAcrobatics(builder, 14, true, false, 250.0f));
        break;
    case 118:
        waveGeneratorName = "SquareDancing";
        releaser.holdMember(GeometryWaves::spawnWaveSquareDancing(builder, 4, 5, 150.0f));
        break;
    default:
        break;
    }
}

KivBase* GameController::spawnTerminatorGroup(int32_t count, int32_t n)
{
    WaveBuilder builder(*this);
    return TerminatorWaves::spawnTerminatorGroup(builder, count, n);
}

void GameController::spawnAsteroidBelt(WaveBuilder& builder, GroupReleaser& releaser)
{
    constexpr float kLineSeconds = 3.0f;
    // Is checked before anything else, so wave 16 shows only the closed lines.
    if (wave == kClosedWave) {
        // Closed for renovation: nothing is built and the wave clears at once.
        setMessage(1, STR_WAVECLOSEDA, kLineSeconds, u"");
        setMessage(2, STR_WAVECLOSED, kLineSeconds, u"");
        setMessage(3, STR_WAVECLOSEDB, kLineSeconds, u"");
        waveGeneratorName = "closed";
        return;
    }
    setMessage(2, STR_WAVEASTEROIDS, kLineSeconds, u"");
    // Planet 1 gets its own third line; later planets show the wave number instead.
    if (planet == 1)
        setMessage(3, STR_WAVEASTEROIDSB, kLineSeconds, u"");
    else
        setMessage(1, 0, kLineSeconds, waveNumberText());
    waveGeneratorName = "asteroids";
    releaser.holdMember(RecurringWaves::asteroidWave(builder, planet));
}

void GameController::spawnFormationWave(GroupReleaser& releaser)
{
    constexpr float kLineSeconds = 3.0f;
    WaveBuilder builder(*this);
    EnemyGroup* formation = nullptr;
    // Any other index leaves the releaser untouched and sets no name.
    switch (waveInPlanet) {
    case 0:
        if (planet == 1) {
            setMessage(2, STR_WAVESOBEGINS, kLineSeconds, u"");
        } else {
            setMessage(1, 0, kLineSeconds, waveNumberText());
            setMessage(2, STR_WAVECLASSICINVASION, kLineSeconds, u"");
        }
        waveGeneratorName = "ClassicInvasion";
        // The invasion is mirrored on even planets.
        formation = FormationWaves::spawnWaveClassicInvasion(builder, planet % 2 == 0);
        break;
    case 3:
        // planet % 6 picks one of six names for the double wave.
        setMessage(2, STR_WAVEDOUBLE0 + planet % 6, kLineSeconds, u"");
        if (planet == 1)
            setMessage(3, STR_WAVEDOUBLEB, kLineSeconds, u"");
        else
            setMessage(1, 0, kLineSeconds, waveNumberText());
        waveGeneratorName = "Double";
        formation = FormationWaves::spawnWaveDouble(builder);
        break;
    case 6:
        setMessage(2, STR_WAVETREBLE0 + planet % 6, kLineSeconds, u"");
        if (planet == 1)
            setMessage(3, STR_WAVETREBLEB, kLineSeconds, u"");
        else
            setMessage(1, 0, kLineSeconds, waveNumberText());
        waveGeneratorName = "Treble";
        formation = FormationWaves::spawnWaveTreble(builder);
        break;
    default:
        return;
    }
    releaser.holdMember(formation);
}

std::u16string GameController::waveNumberText() const
{
    return formatString(text(STR_WAVEX), wave);
}

void GameController::buildWave()
{
    // Cleared first, so a wave that sets no name reports an empty one.
    waveGeneratorName = "";
    GameFlowServices& services = gameFlowServices();
    KivBase* releaser = nullptr;
    // A buildWave service, when present, replaces the built-in choice. Otherwise a releaser with a
    // kWaveCountdown countdown is filled here.
    if (services.buildWave) {
        releaser = services.buildWave(*this);
    } else {
        GroupReleaser* own = WaveBuilder(*this).releaser(kWaveCountdown, kWaveInterval, kWaveInterval);
        fillWave(*own);
        releaser = own;
    }
    // The releaser goes into the wave layer. The server clears the wave once that layer has no
    // child.
    if (releaser && pWaveLayer)
        pWaveLayer->rpcAddChild(releaser);
}

void GameController::fillWave(GroupReleaser& releaser)
{
    constexpr float kLineSeconds = 3.0f;
    // A planet out of range builds nothing.
    if (planet < 0 || planet >= kPlanetCount)
        return;
    WaveBuilder builder(*this);
    // The boss wave comes first on every planet, the prologue included. The last planet's boss
    // gets its own music.
    if (isLastWaveOfPlanet()) {
        setMusic(planet == kPlimPlanet ? MUSIC_PLIM : MUSIC_BOSSFIGHT);
        setStarfieldSpeed(0.0f);
        spawnBossWave(releaser);
        if (planet == 0 && inputMode() == KivInput::INPUT_TOUCH)
            showTip(0, STR_CONTROLMETHODCHANGE, u"", u"", 5.0);
        return;
    }
    // On the comet planet, every wave before the boss is a comet wave with the starfield at 350.
    // The line counts waves from 1.
    if (planet == kCometPlanet) {
        setStarfieldSpeed(350.0f);
        setMessage(2, 0, kLineSeconds, formatString(text(STR_WAVEWARP), waveInPlanet + 1));
        if (waveInPlanet == 0)
            builder.markDangerBelow();
        if (waveInPlanet == 8)
            setMessage(3, STR_WAVEWARPB, kLineSeconds, u"");
        waveGeneratorName = "comets";
        releaser.holdMember(RecurringWaves::cometWave(builder, waveInPlanet));
        return;
    }
    // The starfield speeds up by 25 a wave, so wave index 3 gives 100.
    setStarfieldSpeed(float(waveInPlanet + 1) * 25.0f);
    // On the lava planet, every wave before the boss is a lava asteroid wave.
    if (planet == kLavaPlanet) {
        setMessage(1, 0, kLineSeconds, waveNumberText());
        setMessage(2, STR_WAVEINCOMING, kLineSeconds, u"");
        if (waveInPlanet == 4)
            setMessage(3, STR_WAVEINCOMING2A, kLineSeconds, u"");
        else if (waveInPlanet == wavesPerPlanet[size_t(planet)] - 2)
            setMessage(3, STR_WAVEINCOMING2B, kLineSeconds, u"");
        waveGeneratorName = "asteroids";
        releaser.holdMember(RecurringWaves::lavaAsteroidWave(builder, waveInPlanet));
        return;
    }
    // The wave before the boss is the presents wave, except on the comet and lava planets handled
    // above.
    if (waveInPlanet == wavesPerPlanet[size_t(planet)] - 2) {
        if (planet == kPlimPlanet) {
            setMessage(1, STR_WAVEPASSINGTHROUGH, kLineSeconds, u"");
            setMessage(2, STR_WAVEPLANETMERCURY, kLineSeconds, u"");
        } else {
            setMessage(1, 0, kLineSeconds, waveNumberText());
            setMessage(2, STR_WAVEBONUS, kLineSeconds, u"");
        }
        waveGeneratorName = "presents";
        releaser.holdMember(RecurringWaves::presentWave(builder, planet));
        return;
    }
    // All other waves are chosen by spawnWave. The last planet then overwrites the lines with the
    // name of the planet flown past.
    spawnWave(releaser);
    if (planet == kPlimPlanet) {
        // The last planet's waves are named after the planets flown past,
        // from the outside in.
        setMessage(1, STR_WAVEPASSINGTHROUGH, kLineSeconds, u"");
        // Index 0 gives the first planet's name, and so on in order.
        setMessage(2, STR_WAVEPLANET0 + waveInPlanet, kLineSeconds, u"");
        if (waveInPlanet == kEarthWave)
            setMessage(3, STR_WAVEWOOHOO, kLineSeconds, u"");
        else
            setMessage(3, 0, kLineSeconds, u"");
    }
}

void GameController::spawnBossWave(GroupReleaser& releaser)
{
    waveGeneratorName = BossWaves::bossName(planet);
    WaveBuilder builder(*this);
    BossWaves::spawnBossWave(builder, releaser, planet);
}

void GameController::setStarfieldSpeed(float ySpeed)
{
    if (pStarfield)
        pStarfield->setSpeed({0.0f, ySpeed, 0.0f}, false);
}

void GameController::advanceCounters()
{
    wave += 1;
    // gameProgress is wave / kLastWave clamped to 0..1.
    gameProgress = std::clamp(float(wave) / float(kLastWave), 0.0f, 1.0f);
    waveInPlanet += 1;
    // A finished planet rolls over to the next one at wave index 0.
    if (planet < kPlanetCount && waveInPlanet >= wavesPerPlanet[size_t(planet)]) {
        planet += 1;
        waveInPlanet = 0;
        // planetProgress counts planets from 1: entering planet 2 gives 1/11, and planet 12 gives
        // 1.
        planetProgress = std::clamp(float(planet - 1) / 11.0f, 0.0f, 1.0f);
    }
    printWorldLine(u"GameController::local_onStateChange", formatString(u"Wave is now %d", wave));
    statistics.wavesFlown += 1;
    // A clean sweep needs at least 10 enemies spawned, all of them killed. 24 out of 24 earns it,
    // 9 out of 9 does not.
    if (statistics.enemiesSpawned >= 10 && statistics.enemiesKilled == statistics.enemiesSpawned)
        giveEveryPlayerBonus(PlayerInfo::BONUS_CLEAN_SWEEP, statistics.enemiesKilled);
    // Past the last planet, each player earns 25000 per life left and 10000 per missile left.
    if (planet == kPlanetsDone) {
        forEachPlayer([](PlayerInfo& player) {
            player.addScore(player.lives * 25000);
            player.addScore(player.missiles * 10000);
        });
        fadeOutMusic(2.0f);
        rpcSetState(STATE_SAVE_PROGRESS, 3.0);
    } else if (waveInPlanet == 0) {
        // A planet has just ended, so the system clear comes first, and it then leads to the save.
        fadeOutMusic(2.0f);
        rpcSetState(STATE_SYSTEM_CLEAR, 3.0);
    } else if (isLastWaveOfPlanet()) {
        fadeOutMusic(2.0f);
        rpcSetState(STATE_SAVE_PROGRESS, 3.0);
    } else {
        // Ordinary waves follow each other after a shorter pause.
        rpcSetState(STATE_SAVE_PROGRESS, 1.5);
    }
}

void GameController::saveProgress(bool planetDone)
{
    const bool gameDone = planet == kPlanetsDone;
    // The wave's statistics are added to the planet and game totals before medals are judged.
    planetStatistics.add(statistics);
    gameStatistics.add(statistics);
    // A game with any cheat earns no medals or unlockables.
    if (cheatCount == 0)
        awardMedals(planetDone, gameDone);
    GameFlowServices& services = gameFlowServices();
    if (gameDone) {
        statistics.reset();
        if (cheatCount == 0)
            awardUnlockables();
        finishGame(true);
        saveUserDataOnServer();
        rpcSetState(STATE_VICTORY, 0.001);
        return;
    }
    // Planet 1 here means the prologue has just ended. No save slot is written, and the warp
    // follows at once.
    if (planetDone && planet == 1) {
        saveUserDataOnServer();
        rpcSetState(STATE_WARP_OUT, 0.001);
        return;
    }
    {
        ExecutesOnClientScope serverOnly;
        MyRootObject* root = worldRoot();
        PlayerInfo* solo = soloPlayer();
        ProfileData* profile = services.currentProfile();
        // Save slots are written only where the scope reports no client, in a local game with
        // exactly one player and a profile.
        if (!serverOnly.bClient && isLocalGame() && root && solo && profile) {
            auto writeSave = [&](int32_t slot, bool planetOnly, const char16_t* line, int32_t number) {
                printWorldLine(u"GameController::local_onStateChange", formatString(line, number));
                // Each slot gets a new packet in the root, replacing the old one. The game's
                // progress goes first and the player's after it.
                root->savegame[size_t(slot)] = std::make_unique<Packet>(Packet::kStandardFlags, -1);
                Packet& packet = *root->savegame[size_t(slot)];
                serializeProgress(planetOnly, packet);
                solo->serializeProgress(slot, packet);
                profile->saveSavegamePacket(slot, packet);
            };
            writeSave(ProfileData::SAVEGAME_WAVE, false, u"Saving progress: WAVE (%d)", wave);
            // A finished planet also writes the checkpoint, which holds only the counters.
            if (planetDone)
                writeSave(ProfileData::SAVEGAME_PLANET, true, u"Saving progress: PLANET (%d)", planet);
        }
    }
    saveUserDataOnServer();
    // The planet's end leads to the warp. Any other wave leads straight to the next wave.
    rpcSetState(planetDone ? STATE_WARP_OUT : STATE_NEXT_WAVE, 0.001);
}

void GameController::saveUserDataOnServer()
{
    ExecutesOnClientScope serverOnly;
    // Only where the scope reports no client, and only when the service exists.
    if (!serverOnly.bClient && gameFlowServices().saveUserData)
        gameFlowServices().saveUserData();
}

void GameController::showWarpTip()
{
    const bool bTouch = inputMode() == KivInput::INPUT_TOUCH;
    // planet is already the next planet here, so case 1 is the warp out of the prologue.
    switch (planet) {
    case 1:
        showTip(bTouch ? STR_IOS_TIPAUTOFIRE1 : STR_TIPAUTOFIRE1, bTouch ? STR_IOS_TIPAUTOFIRE2 : STR_TIPAUTOFIRE2, u"",
                u"", 5.0);
        break;
    case 2:
        showTip(STR_TIPMISSILES1, 0, u"",
                formatString(text(bTouch ? STR_IOS_TIPMISSILES2 : STR_TIPMISSILES2), keyName(keyBinding(kControlMissile))),
                5.0);
        break;
    case 3:
        showTip(STR_TIPOVERHEAT1, STR_TIPOVERHEAT2, u"", u"", 5.0);
        break;
    case 4:
        showTip(STR_TIPWEAKNESS1, STR_TIPWEAKNESS2, u"", u"", 5.0);
        break;
    case 5:
        showTip(STR_TIPSLOWFIRE1, STR_TIPSLOWFIRE2, u"", u"", 5.0);
        break;
    default:
        break;
    }
}

void GameController::showGameOverTip()
{
    NetRandom& random = NetRole::current()->random;
    // Waves 10 and 20, the comet planet and the last wave each have their own tips. The comet and
    // last-wave tips are drawn at random from the role's generator.
    if (wave == 10) {
        showTip(STR_TIPZAV1, STR_TIPZAV2, u"", u"", 5.0);
    } else if (wave == 20) {
        showTip(STR_TIPBROOD1, STR_TIPBROOD2, u"", u"", 5.0);
    } else if (planet == 5 && isLastWaveOfPlanet()) {
        showTip(STR_TIPMYSTERY1, STR_TIPMYSTERY2, u"", u"", 5.0);
    } else if (planet == 5) {
        switch (random.getI(3)) {
        case 0: showTip(STR_TIPCOMETSA1, STR_TIPCOMETSA2, u"", u"", 5.0); break;
        case 1: showTip(STR_TIPCOMETSB, 0, u"", u"", 5.0); break;
        default: showTip(STR_TIPCOMETSC1, STR_TIPCOMETSC2, u"", u"", 5.0); break;
        }
    } else if (wave == kLastWave) {
        if (random.getI(2) == 0)
            showTip(STR_TIPPLIMA1, STR_TIPPLIMA2, u"", u"", 5.0);
        else
            showTip(STR_TIPPLIMB1, STR_TIPPLIMB2, u"", u"", 5.0);
    }
}

// --- The frame update -------------------------------------------------------------------

void GameController::tickContents(double time, double dt)
{
    cameraZoomKey();
    reportHeldBackDroppedCalls();
    {
        ExecutesOnClientScope serverOnly;
        if (!serverOnly.bClient) {
            // With no players, the server skips the rest of the frame, the children's tick
            // included.
            if (countPlayers() == 0)
                return;
            tickOnServer(dt);
        }
    }
    KivBase::tick(time, dt);
    // Runs after the children's tick, so entries whose circle went away during the frame are
    // marked.
    purgeCircleLists();
}

void GameController::cameraZoomKey()
{
    const bool bDebugMode = kivCore && !kivCore->bDebugLocked;
    KivInput* input = KivInput::active();
    if (!bDebugMode || !input)
        return;
    const bool bHeld = input->isKeyDown(kKeyF1);
    // Acts only when F1 changes state.
    if (bHeld == bZoomKeyHeld)
        return;
    bZoomKeyHeld = bHeld;
    // The camera pulls back a full design width while F1 is held and half a width otherwise: -1280
    // or -640 for a width of 1280.
    const float z = bHeld ? -float(KivGraphics::activeDesignWidth()) : -float(KivGraphics::activeDesignWidth() / 2);
    if (pCamera)
        pCamera->position.z = z;
    if (BlendCamera* camera = pPlayLayer ? pPlayLayer->blendCamera() : nullptr)
        camera->basePosition.z = z;
}

void GameController::tickOnServer(double dt)
{
    // The wave is cleared once the running wave's layer holds no child.
    if (state == STATE_WAVE_RUNNING && pWaveLayer && !pWaveLayer->getFirstChild())
        rpcSetState(STATE_WAVE_CLEARED, 0.0);
    tickDebugKeys();
    // If every player is out of lives while a wave runs or has just been cleared, the game is
    // over.
    if ((state == STATE_WAVE_RUNNING || state == STATE_WAVE_CLEARED || state == STATE_SYSTEM_CLEAR) &&
        everyPlayerOut())
        rpcSetState(STATE_GAME_OVER_DELAY, 0.0);
    statistics.playTime += dt;
}

void GameController::tickDebugKeys()
{
    GameConfiguration* configuration = settings();
    NetRole* role = NetRole::current();
    KivInput* input = KivInput::active();
    // Works only with debug keys on, for game types up to GAME_LAN, with a role and input present.
    // Every key press below adds to cheatCount.
    if (!configuration || !configuration->bDebugKeys || !role || role->gameType > NetRole::GAME_LAN || !input)
        return;
    const bool bDebugMode = kivCore && !kivCore->bDebugLocked;
    if (input->isNewlyPressed(kKeyF5)) {
        forEachPlayer([](PlayerInfo& player) { player.setLives(player.lives + 1); });
        cheatCount++;
    }
    if (input->isNewlyPressed(kKeyF6)) {
        forEachPlayer([](PlayerInfo& player) { player.setMissiles(player.missiles + 1); });
        cheatCount++;
    }
    if (input->isNewlyPressed(kKeyF7)) {
        const float halfWidth = float(KivGraphics::activeDesignWidth() / 2);
        const float halfHeight = float(KivGraphics::activeDesignHeight() / 2);
        // Registers the pickup, launches it across ±0.9 of the half width and between 1.05 and 1.3
        // half heights, then initialises it and adds it to the pickup layer.
        auto drop = [&](Collectible* pickup, auto launch) {
            role->registerObject(pickup);
            const float u1 = globalUniform();
            const float u2 = globalUniform();
            launch(halfWidth * (1.8f * u2 - 0.9f), halfHeight * (1.05f + 0.25f * u1));
            pickup->rpcNetPostReplicate();
            pickup->rpcNetOnInitialState();
            if (pPickupLayer)
                pPickupLayer->rpcAddChild(pickup);
        };
        auto* atom = new CollectibleAtom;
        drop(atom, [&](float x, float y) { atom->launch(x, y); });
        // When the core's debug lock is off, every ship's weapon also goes up one level and a
        // random gift is dropped.
        if (bDebugMode) {
            forEachPlayer([](PlayerInfo& player) {
                if (PlayerObject* ship = player.getShip())
                    ship->setWeapon(ship->weaponType(), ship->weaponLevel() + 1);
            });
            auto* gift = new CollectibleGift;
            drop(gift, [&](float x, float y) { gift->launch(int32_t(globalRandomInt(CollectibleGift::kTypeCount)), x, y); });
        }
        cheatCount++;
    }
    if (input->isNewlyPressed(kKeyF8)) {
        // F8 removes the whole wave, which the server then treats as cleared.
        if (pWaveLayer)
            pWaveLayer->rpcDestroyChildren();
        cheatCount++;
    }
}

void GameController::purgeCircleLists()
{
    // Entries whose hit circle is gone are marked dead so the walk can remove them.
    for (KivBase* list : {&targetList, &playerList})
        for (ChildIterator walk(list, ChildIterator::DELETING); !walk.done(); walk.next()) {
            auto* entry = static_cast<ComponentRef*>(walk.current());
            if (!entry->circle())
                entry->bDead = true;
        }
}

bool GameController::showsWaveProgress()
{
    // Shown only while a wave runs with hit points spawned. It is always shown on a planet's last
    // wave, and otherwise only in a local game whose profile has the unlockable set.
    if (state != STATE_WAVE_RUNNING || statistics.hitPointsSpawned <= 0)
        return false;
    if (isLastWaveOfPlanet())
        return true;
    ProfileData* profile = gameFlowServices().currentProfile();
    return isLocalGame() && profile && profile->unlockableSetting[kProgressIndicator] != 0;
}

// --- Drawing -------------------------------------------------------------------------

void GameController::renderContents()
{
    NetRole* role = NetRole::current();
    // A hosted server draws only the hud.
    if (role && role->gameType == NetRole::GAME_HOSTED && role->bHostedGame) {
        if (Context* hud = hudContext())
            hud->renderFrame();
        return;
    }
    KivBase::render();
    // Without the debug bit, only the normal frame is drawn.
    if (!kivCore || !(kivCore->debugLevel & kDebugDisplays))
        return;
    for (KivBase* list : {&targetList, &playerList})
        for (ChildIterator walk(list); !walk.done(); walk.next())
            if (HitCircle* circle = static_cast<ComponentRef*>(walk.current())->circle())
                circle->debugDraw();
    if (role && role->bIsServer)
        renderStatistics();
}

void GameController::renderStatistics()
{
    NetRole* role = NetRole::current();
    // The client flag is switched off while the overlay draws and restored at the end.
    const bool bSaved = role->bExecutesOnClient;
    role->bExecutesOnClient = false;
    ResourceManager* resources = ResourceManager::active();
    auto* small = resources ? dynamic_cast<FontQuad*>(resources->find(false, u"fontSmall")) : nullptr;
    auto* tiny = resources ? dynamic_cast<FontQuad*>(resources->find(false, u"fontTiny")) : nullptr;
    constexpr uint32_t kWhite = 0xFFFFFFFFu;
    if (small) {
        small->drawText({0.0f, 0.0f, 0.0f}, kWhite, 0, formatString(u"wave time: %.3lf", statistics.playTime));
        small->drawText({0.0f, -20.0f, 0.0f}, kWhite, 0, formatString(u"planet time: %.3lf", planetStatistics.playTime));
        small->drawText({0.0f, -40.0f, 0.0f}, kWhite, 0, formatString(u"game time: %.3lf", gameStatistics.playTime));
    }
    if (tiny) {
        using Counter = int32_t GameStatistics::*;
        static const std::pair<const char16_t*, Counter> kRows[] = {
            {u"score: %d", &GameStatistics::score},
            {u"shotsFired: %d", &GameStatistics::shotsFired},
            {u"shotsImpacted: %d", &GameStatistics::shotsImpacted},
            {u"missilesUsed: %d", &GameStatistics::missilesUsed},
            {u"livesLost: %d", &GameStatistics::livesLost},
            {u"powerupsSpawned: %d", &GameStatistics::powerupsSpawned},
            {u"powerupsCollected: %d", &GameStatistics::powerupsCollected},
            {u"foodSpawned: %d", &GameStatistics::foodSpawned},
            {u"foodCollected: %d", &GameStatistics::foodCollected},
            {u"coinsSpawned: %d", &GameStatistics::coinsSpawned},
            {u"coinsCollected: %d", &GameStatistics::coinsCollected},
            {u"enemiesSpawned: %d", &GameStatistics::enemiesSpawned},
            {u"enemiesKilled: %d", &GameStatistics::enemiesKilled},
            {u"largestMultikill: %d", &GameStatistics::largestMultikill},
            {u"wavesFlown: %d", &GameStatistics::wavesFlown},
        };
        // Rows go down from -100, 10 apart. The wave's value is drawn beside the label, with the
        // planet's value at -100 and the game's at -150.
        float y = -100.0f;
        for (const auto& [label, counter] : kRows) {
            tiny->drawText({0.0f, y, 0.0f}, kWhite, 0, formatString(label, statistics.*counter));
            tiny->drawText({-100.0f, y, 0.0f}, kWhite, 0, formatString(u"%d", planetStatistics.*counter));
            tiny->drawText({-150.0f, y, 0.0f}, kWhite, 0, formatString(u"%d", gameStatistics.*counter));
            y -= 10.0f;
        }
    }
    role->bExecutesOnClient = bSaved;
}

// --- Career records ------------------------------------------------------------------------

ProfileData* GameController::localProfile() const
{
    NetRole* role = NetRole::current();
    // A profile is used only by the server of a local game.
    if (!role || !role->bIsServer || role->gameType != NetRole::GAME_LOCAL)
        return nullptr;
    return gameFlowServices().currentProfile();
}

void GameController::awardMedals(bool planetDone, bool gameDone)
{
    ProfileData* profile = localProfile();
    if (!profile)
        return;
    ExecutesOnClientScope serverOnly;
    std::vector<int32_t> earned = CareerRecords::waveMedals(statistics);
    // The prologue, which has just ended when planet is 1, earns no planet medals.
    if (planetDone && planet != 1)
        for (int32_t medal : CareerRecords::planetMedals(planetStatistics))
            earned.push_back(medal);
    if (gameDone)
        for (int32_t medal : CareerRecords::gameMedals(gameStatistics, difficulty))
            earned.push_back(medal);
    // Each medal earned is counted in the profile. The solo player gets one bonus carrying how
    // many medals were earned.
    for (int32_t medal : earned)
        profile->medalCount[medal]++;
    if (!earned.empty())
        if (PlayerInfo* solo = soloPlayer())
            solo->giveBonus(PlayerInfo::BONUS_MEDALS, int32_t(earned.size()));
}

void GameController::awardUnlockables()
{
    ProfileData* profile = localProfile();
    if (!profile)
        return;
    ExecutesOnClientScope serverOnly;
    // A message appears only when winning unlocked something new.
    if (!CareerRecords::unlockAfterWin(*profile, difficulty).empty())
        setMessage(9, STR_TIPNEWUNLOCKABLES, 5.0f, u"");
}

void GameController::finishGame(bool completed)
{
    ProfileData* profile = localProfile();
    if (!profile)
        return;
    ExecutesOnClientScope serverOnly;
    // Every finished game counts as a mission flown, and a won game also as a mission completed.
    statistics.missionsFlown += 1;
    if (completed)
        statistics.missionsCompleted += 1;
    planetStatistics.add(statistics);
    gameStatistics.add(statistics);
    // The game's totals join the profile's career only when no cheat was used.
    if (cheatCount == 0)
        profile->statistics.add(gameStatistics);
    GameFlowServices& services = gameFlowServices();
    PlayerInfo* solo = soloPlayer();
    if (services.pConfiguration) {
        // The high score is the solo player's score, or 0 otherwise, and is marked as clean only
        // with no cheats. The returned row is passed on when the service asks for it.
        const int32_t row = services.pConfiguration->addHighScore(solo ? solo->score : 0, wave, difficulty,
                                                                  cheatCount == 0, profile->getName());
        if (services.pLastHighScoreRank)
            *services.pLastHighScoreRank = row;
    }
    // The wave save is cleared in every case. The planet checkpoint is cleared only when the game
    // is won, so a lost game can resume from it.
    profile->bHasWaveSave = false;
    if (completed)
        profile->bHasPlanetSave = false;
    // A lost game is written at once: it cannot be resumed at its wave, and
    // its score stays in the hall of fame if the program is killed now.
    if (!completed && services.saveUserData)
        services.saveUserData();
}

void GameController::reportHeldBackDroppedCalls()
{
    static constexpr const char16_t* kHeldBack[DROPPED_CALL_KINDS] = {
        u"waves dropped from the network", u"music dropped from the network", u"messengers dropped from the network"};
    // Each kind of dropped call may have a held-back line waiting. It is logged when heldBackLine
    // gives one for the current time.
    const double now = kivCore ? kivCore->timer.currentTime : 0.0;
    for (size_t kind = 0; kind < droppedCallLines.size(); ++kind)
        if (std::optional<std::u16string> line = droppedCallLines[kind].heldBackLine(now, kHeldBack[kind]))
            Logger::logFrom(u"GameController::reportHeldBackDroppedCalls", *line);
}

void GameController::logDroppedCall(DroppedCall kind, const char16_t* function,
                                    const std::function<std::u16string()>& makeLine)
{
    const double now = kivCore ? kivCore->timer.currentTime : 0.0;
    // The line for this kind is logged only when line() gives one for the current time. makeLine
    // is passed in, so the text is built only when it is needed.
    if (std::optional<std::u16string> line = droppedCallLines[kind].line(now, makeLine))
        Logger::logFrom(function, *line);
}
