#pragma once
// What the world needs of the game controller, the replicated scene of one
// game that the game flow builds: its difficulty and progress, its play
// field, its eight layers, the two collision lists and the running wave's
// statistics. The game flow's controller implements it; the world root makes
// one through the maker the program's assembly installs, and every world object finds
// it through the running role's root.

#include "app/GameStatistics.h"
#include "core/KivBase.h"
#include "media/Vec3.h"

#include <cstdint>

class GameObject;

class WorldController {
public:
    // The layers in drawing order.
    enum Layer : int32_t {
        LAYER_PICKUP = 0,
        LAYER_ENEMY_SHOT,
        LAYER_LOW_EFFECTS,
        LAYER_ENEMY,
        LAYER_PLAYER_SHOT,
        LAYER_SHOT_FLARE,
        LAYER_SHIP,
        LAYER_TOP_EFFECTS,
        LAYER_COUNT
    };
    // The controller's state while a wave runs.
    static constexpr int32_t STATE_WAVE = 7;

    using Maker = WorldController* (*)();
    // The game flow installs how the server's world root makes its controller.
    static void setMaker(Maker maker);
    static Maker maker();

    // The controller of the running role's world, or null (no role, no root
    // or no controller yet).
    static WorldController* current();

    virtual ~WorldController() = default;

    // The controller as an object of the tree (registered by the root).
    virtual KivBase* controllerObject() = 0;
    // Sends the controller's construct call; runs on the server after the
    // controller was registered.
    virtual void construct() = 0;
    // A layer, or null before the construct call built it.
    virtual KivBase* layer(Layer which) = 0;
    // Seconds the running wave has run.
    virtual double waveTime() const = 0;
    // A message on one player's machine only.
    virtual void setPlayerMessage(uint32_t hostUID, int32_t line, int32_t textNumber, double seconds) = 0;
    // Shakes the cameras of the clients.
    virtual void shakeCameras(float amplitude, float duration) = 0;
    // Inside a body that every machine runs: a formation group built with n
    // and filled with count chasing birds, registered on every machine; the
    // caller adds it to a layer. Null where the game flow makes none.
    virtual KivBase* spawnTerminatorGroup(int32_t count, int32_t n)
    {
        (void)count, (void)n;
        return nullptr;
    }

    // The body of the controller's call that hits every target at once (run
    // on every machine): the owner of every enabled circle of the target list
    // whose owner is not untouchable takes the hit, once for a run of its
    // circles.
    void local_hitAllTargets(GameObject* source, int32_t damage, int32_t damageKind, Vec3 at);

    // The controller's state number.
    int32_t controllerState() { return controllerObject()->state; }

    // Whether the HUD shows the running wave's progress bar.
    virtual bool showsWaveProgress() { return false; }

    int32_t difficulty = 0;
    int32_t planet = 0;
    int32_t wave = 0;
    // The wave's number within its planet, from 0.
    int32_t waveInPlanet = 0;
    // The fractions of the game's waves and of its planets done, 0..1.
    float gameProgress = 0.0f;
    float planetProgress = 0.0f;
    // The play field: x from left to right, y from bottom to top.
    float boundsLeft = -400.0f;
    float boundsTop = 240.0f;
    float boundsRight = 400.0f;
    float boundsBottom = -240.0f;
    // How fast the starfield flies by (0 at rest): the ships' flames burn
    // longer with it.
    float starfieldSpeed = 0.0f;
    // ComponentRef lists: enemy-side circles, and player-side circles. Each
    // machine fills its own from the objects' netPostReplicate.
    KivBase targetList;
    KivBase playerList;
    // The running wave's counters.
    GameStatistics statistics;
};
