#pragma once
// The lockstep harness: the loopback world of the world layer with stand-ins
// for what the higher layers install (the game controller, the pause menu,
// the ship's weapon, launcher and ring, the client's presentation), for the
// unit tests of what lies below them.

#include "support/HostWorld.h"

#include "core/KivCore.h"
#include "net/Client.h"
#include "net/RPC.h"
#include "net/Server.h"
#include "world/ChatLine.h"
#include "world/Collectible.h"
#include "world/LoopbackWorld.h"
#include "world/MyRootObject.h"
#include "world/PlayerEffect.h"
#include "world/PlayerSpecial.h"
#include "world/ShipEquipment.h"
#include "world/WorldController.h"
#include "world/WorldOverlay.h"
#include "world/WorldPresentation.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class PlayerInfo;
class PlayerObject;

// The game controller's stand-in: eight layers made by a construct call on
// every machine, a difficulty, a settable state and wave time, and the
// calls it receives recorded.
class StandInController : public KivBase, public WorldController {
public:
    KIV_DECLARE_CLASS()
    // The difficulty the next controller is built with.
    static int32_t nextDifficulty;

    KivBase* controllerObject() override { return this; }
    void construct() override;
    void local_construct(int32_t newDifficulty);
    KivBase* layer(Layer which) override;
    double waveTime() const override { return fakeWaveTime; }
    void setPlayerMessage(uint32_t hostUID, int32_t line, int32_t textNumber, double seconds) override;
    void shakeCameras(float amplitude, float duration) override;
    bool showsWaveProgress() override { return bShowsWaveProgress; }
    void netReplicate(Packet& packet) override;
    // Recorded; the group is terminatorMaker's when a test sets one.
    KivBase* spawnTerminatorGroup(int32_t count, int32_t n) override
    {
        terminatorGroups.emplace_back(count, n);
        return terminatorMaker ? terminatorMaker(count, n) : nullptr;
    }

    double fakeWaveTime = 100.0;
    std::vector<std::pair<int32_t, int32_t>> terminatorGroups;
    std::function<KivBase*(int32_t count, int32_t n)> terminatorMaker;
    bool bShowsWaveProgress = false;
    std::vector<std::pair<uint32_t, int32_t>> playerMessages;
    int32_t shakes = 0;
};

class StandInControllerConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    StandInControllerConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    int32_t difficulty = 0;
};

// The pause menu's stand-in: counts its activations and closes on clients.
class StandInPauseMenu : public KivBase, public WorldOverlay {
public:
    KIV_DECLARE_CLASS()
    void onActivate() override { activations++; }
    void onClose() override { closes++; }
    void tickFrame(double, double) override { frames++; }
    void renderFrame() override { renders++; }
    int32_t activations = 0;
    int32_t closes = 0;
    int32_t frames = 0;
    int32_t renders = 0;
};

// A weapon of a type and level, as the weapons layer's will be.
class StandInWeapon : public GameObject {
public:
    KIV_DECLARE_CLASS()
    void netReplicate(Packet& packet) override;
    int32_t type = 0;
    int32_t level = 0;
};

class StandInWeaponLevelCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    StandInWeaponLevelCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    int32_t level = 0;
};

// A missile launcher that counts its launches.
class StandInLauncher : public PlayerSpecial {
public:
    KIV_DECLARE_CLASS()
    void launch(float x, float y, float z) override;
    int32_t launches = 0;
};

// The spawn ring: shields the ship and ends on the server after its time.
class StandInRing : public PlayerEffect {
public:
    KIV_DECLARE_CLASS()
    StandInRing() { bShieldsShip = true; }
    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    float secondsLeft = 0.0f;
};

class StandInRingLaunchCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    StandInRingLaunchCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    PlayerInfo* owner = nullptr;
    float seconds = 0.0f;
};

// An enemy-side object with one circle in the target list, counting hits.
class StandInTarget : public GameObject {
public:
    KIV_DECLARE_CLASS()
    int32_t hit(GameObject* attacker, int32_t amount, int32_t kind, float x, float y, float z,
                HitCircle* circle) override;
    void netPostReplicate() override;
    int32_t hits = 0;
    // What the latest hit brought: its amount, damage kind, point and circle.
    int32_t lastAmount = 0;
    int32_t lastKind = -1;
    Vec3 lastAt;
    HitCircle* lastCircle = nullptr;
};

// A wave's stand-in releaser: it holds targets, each made in play at once,
// and leaves (on the server) once the last of them is gone. The game's
// wave selection builds the real one.
class StandInWave : public KivBase {
public:
    KIV_DECLARE_CLASS()
    // A wave of count targets in a row across the top, made inside a body
    // that every machine runs (the controller's state entry): registered in
    // the same order everywhere, nothing sent.
    static StandInWave* build(int32_t count);
    void tick(double time, double dt) override;
};

// A pick-up of a size and a point value.
class StandInPickup : public Collectible {
public:
    KIV_DECLARE_CLASS()
    void netReplicate(Packet& packet) override;
};

// The construct call of both: placed at (x, y), a size, points.
class StandInPlaceCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    StandInPlaceCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float x = 0.0f;
    float y = 0.0f;
    float radius = 0.0f;
    int32_t points = 0;
    // Circles of a target: the first at the centre, the others beside it.
    int32_t circles = 1;
};

// What the weapons layer will install, made of the stand-ins.
class StandInEquipment : public ShipEquipment {
public:
    GameObject* makeWeapon(int32_t type) override;
    void constructWeapon(GameObject* weapon, PlayerInfo* owner) override { weapon->setOwner(owner); }
    void setWeaponLevel(GameObject* weapon, int32_t level) override;
    int32_t weaponType(GameObject* weapon) override;
    int32_t weaponLevel(GameObject* weapon) override;
    PlayerSpecial* makeMissileLauncher() override { return new StandInLauncher; }
    PlayerEffect* makeShipRing() override { return new StandInRing; }
    void launchRing(PlayerEffect* ring, PlayerInfo* owner, double seconds) override;
};

// What each client showed, by its host UID.
class RecordingPresentation : public WorldPresentation {
public:
    struct Shown {
        std::u16string what;
        std::u16string text;
    };
    void playSound(const std::u16string& name) override;
    void playPanned(const std::u16string& name, float pan, float frequencyFactor) override;
    void floatingText(const std::u16string& text, uint32_t color, Vec3 at, double seconds) override;
    void shipExplosion(Vec3 at) override;
    void bonusNotice(uint32_t color, const std::u16string& title, const std::u16string& pointsLine) override;
    void systemMessage(const std::u16string& text) override;
    void windDownTransition() override;
    int32_t displayWidth() override { return 800; }
    // The entries of the machine with that host UID whose kind is what.
    std::vector<std::u16string> of(uint32_t hostUID, const std::u16string& what) const;

    std::map<uint32_t, std::vector<Shown>> shown;
    // The frequency factor of every panned sound, in order, by host UID.
    std::map<uint32_t, std::vector<std::pair<std::u16string, float>>> pitches;

private:
    void note(std::u16string what, std::u16string text);
};

// A chat line that finishes when told to.
class StandInChatLine : public ChatLine {
public:
    static int32_t made;
    static bool bFinishNow;
    StandInChatLine() { made++; }
    bool isFinished() const override { return bFinishNow; }
    void tickFrame(double, double) override {}
    void renderFrame() override {}
};

// The harness's roles are the loopback world's own.
using LockstepClient = Client;

class LockstepWorld : public LoopbackWorld {
public:
    // The world root makes its controller with the maker: the stand-in when
    // it is null, else the one given (the game's own controller).
    LockstepWorld(int clients, int32_t gameType = NetRole::GAME_LOCAL, LineConditions line = {},
                  WorldController::Maker controllerMaker = nullptr);
    ~LockstepWorld() override;

    StandInController* controller(NetRole& role) const;
    // Made by the server, outside any lockstep call, as waves and loot are.
    StandInTarget* addTarget(float x, float y, float radius, int32_t circles = 1);
    StandInPickup* addPickup(float x, float y, float radius, int32_t points);
    // Made by the server as above: an object of a class placed with the
    // stand-ins' construct call (a target's circles, a pick-up's size).
    template <class Made>
    Made* place(float x, float y, float radius, int32_t points, int32_t circles, WorldController::Layer layer)
    {
        Made* made = new Made;
        asServer([&] {
            server->registerObject(made);
            StandInPlaceCall call;
            call.target = made;
            call.x = x;
            call.y = y;
            call.radius = radius;
            call.points = points;
            call.circles = circles;
            call.callRemote();
            made->rpcNetPostReplicate();
            made->rpcNetOnInitialState();
            worldController(*server)->layer(layer)->rpcAddChild(made);
        });
        return made;
    }

    StandInEquipment equipment;
    RecordingPresentation presentation;

private:
    // The process-wide generator's state at the start of every program.
    static constexpr uint32_t kFreshProcessSeed = 1;
    // Put back when the world goes.
    uint32_t seedBefore;
};
