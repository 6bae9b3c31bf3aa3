#pragma once
// The conductor of one game: a replicated screen that the server's world
// root makes and every machine builds alike. It holds the starfield, the
// play layer with the eight object layers and the head-up display; counts
// waves and planets; keeps the wave, planet and game statistics; runs the
// game's eighteen states from the opening scenes to victory or game over
// (every machine runs the entry actions, the server's clock times the
// changes); shows the messenger lines; plays each planet's music on the
// clients; saves progress in a game on one computer; and at the end of a
// game writes medals, unlockables, lifetime statistics and the hall of fame.

#include "app/GameStatistics.h"
#include "core/ObjectLink.h"
#include "media/Context.h"
#include "net/RefusalLimits.h"
#include "world/WorldController.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class ContextBlender;
class GroupReleaser;
class ContextHud;
class ContextStarfield;
class MessengerLine;
class Packet;
class PlayerInfo;
class ProfileData;
class SoundStream;
class WaveBuilder;

class GameController : public Context, public WorldController {
public:
    KIV_DECLARE_CLASS()

    enum State : int32_t {
        STATE_START = 1,
        STATE_PLANET_INTRO = 2,
        STATE_ARRIVE = 3,
        STATE_EN_ROUTE = 4,
        STATE_NEXT_WAVE = 5,
        STATE_WAVE_START = 6,
        STATE_WAVE_RUNNING = 7,
        STATE_WAVE_CLEARED = 8,
        STATE_SAVE_PROGRESS = 9,
        STATE_SYSTEM_CLEAR = 10,
        STATE_WARP_OUT = 11,
        STATE_NEXT_PLANET = 12,
        STATE_GAME_OVER_DELAY = 13,
        STATE_GAME_OVER = 14,
        STATE_VICTORY = 15,
        STATE_ENDING = 16,
        STATE_GAME_OVER_END = 17,
        STATE_END = 18,
    };
    static_assert(STATE_WAVE_RUNNING == WorldController::STATE_WAVE);

    enum MusicEnum : int32_t {
        MUSIC_NONE = 0,
        MUSIC_GAME1 = 1,
        MUSIC_GAME2 = 2,
        MUSIC_GAME3 = 3,
        MUSIC_BOSSFIGHT = 4,
        MUSIC_PLIM = 5,
        MUSIC_WIN = 6,
        MUSIC_THEME = 7,
    };

    static constexpr int32_t kPlanetCount = 13;
    static constexpr int32_t kLastWave = 120;
    static constexpr int32_t kMaxDifficulty = 2;
    // Texts that travel to a messenger line are cut to this many characters.
    static constexpr int32_t kMaxMessageLength = 256;
    // The planet number once the last planet is done.
    static constexpr int32_t kPlanetsDone = 13;

    // The world's maker: a new controller, not yet registered.
    static WorldController* make();

    GameController();
    // Ends every sound and the music, then the two circle lists go with the
    // object (the ship list first).
    ~GameController() override;

    // WorldController.
    KivBase* controllerObject() override { return this; }
    void construct() override;
    KivBase* layer(Layer which) override;
    double waveTime() const override { return statistics.playTime; }
    void setPlayerMessage(uint32_t hostUID, int32_t line, int32_t textNumber, double seconds) override;
    void shakeCameras(float amplitude, float duration) override { shakeCamera(amplitude, duration); }
    // The terminators' group without their title, for a boss.
    KivBase* spawnTerminatorGroup(int32_t count, int32_t n) override;

    void netReplicate(Packet& packet) override;
    // A client switches to the replicated music.
    void netPostReplicate() override;
    void onStateChange() override;
    void tickContents(double time, double dt) override;
    void renderContents() override;

    // The progress record of the save games: numbers, progress, cheat count
    // and, unless planetOnly, the planet and game statistics. A record read
    // that is short or holds impossible values sets the packet's error and
    // changes nothing.
    virtual void serializeProgress(bool planetOnly, Packet& packet);
    virtual void local_onStateChange();

    // Remote calls and their bodies.
    void local_construct();
    void rpcOnStateChange();
    void setWave(int32_t newWave);
    void local_setWave(int32_t newWave);
    void setMusic(int32_t newMusic);
    void local_setMusic(int32_t newMusic);
    void fadeOutMusic(float seconds);
    void local_fadeOutMusic(float seconds);
    void setMessage(int32_t messenger, int32_t textIndex, float seconds, const std::u16string& text);
    void local_setMessage(int32_t messenger, int32_t textIndex, const std::u16string& text, float seconds);
    void setPlayerMessage(uint32_t hostId, int32_t messenger, int32_t textIndex, float seconds,
                          const std::u16string& text);
    void local_setPlayerMessage(uint32_t hostId, int32_t messenger, int32_t textIndex, const std::u16string& text,
                                float seconds);
    // The server's calls whose values no table holds are dropped; a line
    // for each kind goes at most once a second, counting those left out, as
    // a hostile server may send them at any rate.
    enum DroppedCall : int32_t { DROPPED_WAVE, DROPPED_MUSIC, DROPPED_MESSENGER, DROPPED_CALL_KINDS };
    void logDroppedCall(DroppedCall kind, const char16_t* function, const std::function<std::u16string()>& makeLine);
    // Each frame: the counts held back, once no line of their kind has gone
    // for a second.
    void reportHeldBackDroppedCalls();
    void showZoneStrip(Vec3 position, float size, bool safe);
    void local_showZoneStrip(Vec3 position, float size, bool safe);
    void shakeCamera(float amplitude, float duration);
    void local_shakeCamera(float amplitude, float duration);
    void hitAllTargets(KivBase* source, int32_t amount, int32_t kind, Vec3 position);

    // Tips on the bottom lines, in a game on one computer with in-game help.
    void showTip(int32_t textIndex1, int32_t textIndex2, const std::u16string& text1, const std::u16string& text2,
                 double seconds);
    // The solo player's ship says the text, in a game on one computer.
    void soloSay(const std::u16string& text, double seconds);
    // The generators of an ordinary wave, by the global wave number: what
    // they build goes into the wave's releaser.
    void spawnWave(GroupReleaser& releaser);
    // The formation waves of a planet: waves 0, 3 and 6 of it.
    void spawnFormationWave(GroupReleaser& releaser);
    // The planet's last wave: its boss or bosses.
    void spawnBossWave(GroupReleaser& releaser);
    // What the running wave holds, by its numbers: the boss, the planet's
    // own waves (comets, lava rocks), the presents before the boss, or an
    // ordinary wave; with the starfield's speed, the music and the lines
    // that go with it. Runs on every machine.
    void fillWave(GroupReleaser& releaser);

    // Whether the HUD shows the running wave's progress bar.
    bool showsWaveProgress() override;

    static SoundStream* musicEnum2SoundStream(int32_t music);
    // "Wave %d" for the running wave, in the active language.
    std::u16string waveNumberText() const;
    // Whether a number names a messenger line: 1, 2, 3, 8 or 9.
    static bool isMessengerLine(int32_t messenger);
    // Whether the numbers agree: wave 0 is planet 0, wave w of 1..120 is
    // planet (w - 1) / 10 + 1, wave in planet (w - 1) mod 10.
    static bool isConsistentProgress(int32_t wave, int32_t planet, int32_t waveInPlanet);

    // Career records of a game on one computer (on the server only).
    void awardMedals(bool planetDone, bool gameDone);
    void awardUnlockables();
    void finishGame(bool completed);

    ContextStarfield* pStarfield = nullptr;
    ContextBlender* pPlayLayer = nullptr;
    ContextHud* pHud = nullptr;
    KivBase* pHostileShotLayer = nullptr;
    KivBase* pPickupLayer = nullptr;
    KivBase* pHazardLayer = nullptr;
    KivBase* pWaveLayer = nullptr;
    KivBase* pPlayerShotLayer = nullptr;
    KivBase* pWeaponEffectLayer = nullptr;
    KivBase* pShipLayer = nullptr;
    KivBase* pEffectLayer = nullptr;
    // WorldController's statistics is the wave's record.
    GameStatistics& waveStatistics = statistics;
    GameStatistics planetStatistics;
    GameStatistics gameStatistics;
    // WorldController holds wave, planet, waveInPlanet, difficulty and the
    // two progress fractions.
    int32_t music = MUSIC_NONE;
    // What built the running wave, for logs and the simulator: the boss
    // class on a boss wave, else the generator's name ("Carousel",
    // "comets", "closed", ...). Local to each machine, never sent.
    const char* waveGeneratorName = "";
    int32_t cheatCount = 0;
    std::array<int32_t, kPlanetCount> wavesPerPlanet{};

private:
    std::array<LogLineLimiter, DROPPED_CALL_KINDS> droppedCallLines;
    // The line of that number on the HUD, or null (no HUD yet).
    MessengerLine* messengerLine(int32_t messenger);
    Context* hudContext() const;
    ProfileData* localProfile() const;
    bool isLocalGame() const;
    bool isLastWaveOfPlanet() const;
    void restoreSavedProgress();
    void openStoryOverlay(int32_t number);
    void setEveryShipsWeapon(int32_t type, int32_t level);
    void giveEveryPlayerBonus(int32_t kind, int32_t value);
    void launchCatchUpPowerups();
    // The running wave's releaser, filled and put in the wave layer.
    void buildWave();
    void setStarfieldSpeed(float ySpeed);
    void spawnAsteroidBelt(WaveBuilder& builder, GroupReleaser& releaser);
    void advanceCounters();
    void saveProgress(bool planetDone);
    void saveUserDataOnServer();
    void closeWipeOnClients();
    void makeHud();
    void showArrivalHints();
    void showWarpTip();
    void showGameOverTip();
    void tickOnServer(double dt);
    void tickDebugKeys();
    void cameraZoomKey();
    void purgeCircleLists();
    void renderStatistics();

    bool bZoomKeyHeld = false;
};
