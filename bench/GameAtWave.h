#pragma once
// The game as qz7 assembles it, for the benchmarks of the world, the
// weapons and the enemies: the program started headless to its main menu
// (the engine, the loader's complete tables over the archives the build
// packs, the game's controller, weapons and presentation installed) with a
// fresh profile in a scratch data folder, then a game of the given players
// on the game's own server and client roles over the emulated loopback, the
// opening story closed and the controller taken on to a late wave. Once the
// wave runs, a benchmark puts its own content in the wave's place, made by
// the server with the game's classes as a wave is, so that what it measures
// stays the same for the whole run.

#include "BenchEngine.h"

#include "enemies/Egg.h"
#include "enemies/GroupReleaser.h"
#include "enemies/Zorbel.h"
#include "flow/GameController.h"
#include "world/AttachNode.h"
#include "shell/HeadlessGame.h"
#include "world/MyRootObject.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace bench {

// A wave of birds as the server builds one: a releaser at its formation
// place that lets them into play after countdown, a pause apart, and count
// birds constructed where place puts each (by its number), prepared when
// asked, registered and handed over.
inline GroupReleaser* birdWave(Server& server, int count, double countdown, double pause,
                               const std::function<Vec3(int)>& place,
                               const std::function<void(Zorbel&)>& prepare = {})
{
    auto* releaser = new GroupReleaser;
    server.registerObject(releaser);
    releaser->construct(countdown, pause, pause);
    releaser->attachNode()->setPlacement({0.0f, 120.0f, 0.0f}, 0.0f, 1.0f);
    releaser->rpcNetPostReplicate();
    releaser->rpcNetOnInitialState();
    for (int i = 0; i < count; ++i) {
        auto* bird = new Zorbel;
        server.registerObject(bird);
        bird->construct();
        if (prepare)
            prepare(*bird);
        bird->attachNode()->setPlacement(place(i), 0.0f, 1.0f);
        bird->rpcNetPostReplicate();
        bird->rpcNetOnInitialState();
        releaser->holdMember(bird);
    }
    return releaser;
}

// A row of count eggs falling slowly from the top edge, 20 apart from
// x = -300, laid by the server as a bird lays one, into the layer of the
// enemies' shots. Run as the server.
inline void slowEggRow(Server& server, KivBase& enemyShots, int count)
{
    for (int i = 0; i < count; ++i) {
        auto* egg = new Egg;
        server.registerObject(egg);
        egg->launch(-300.0f + 20.0f * float(i), 230.0f, -std::numbers::pi_v<float> / 2.0f, 20.0f, true, false);
        egg->rpcNetPostReplicate();
        egg->rpcNetOnInitialState();
        enemyShots.rpcAddChild(egg);
    }
}

class GameAtWave {
public:
    // Lives enough that no run of a benchmark ends the game.
    static constexpr int32_t kLives = 1000;

    GameAtWave(int players, int32_t gameType, int32_t wave)
    {
        if (std::string why = program.startToMainMenu("bench"); !why.empty()) {
            failure = "the program did not start: " + why;
            return;
        }
        world = std::make_unique<HeadlessGameWorld>(players, gameType, LineConditions{});
        if (!world->runUntil([&] { return world->allJoined(); }, 30.0)) {
            failure = "the players never joined";
            return;
        }
        world->asServer([&] {
            if (world->serverRoot()->overlay())
                world->serverRoot()->closeOverlay();
            controller(*world->server)->setWave(wave);
            controller(*world->server)->rpcSetState(GameController::STATE_EN_ROUTE, 0.0);
        });
        const bool bRunning = world->runUntil([&] {
            GameController* server = controller(*world->server);
            return server->wave == wave && server->state == GameController::STATE_WAVE_RUNNING;
        }, 60.0);
        if (!bRunning) {
            failure = "the wave never ran";
            return;
        }
        for (int i = 0; i < players; ++i)
            world->asServer([&] { world->player(i)->setLives(kLives); });
    }

    ~GameAtWave()
    {
        // The game ends before the program closes.
        world.reset();
    }

    GameController* controller(NetRole& role) const
    {
        return static_cast<GameController*>(world->worldController(role));
    }

    KivBase* layer(NetRole& role, WorldController::Layer which) const { return controller(role)->layer(which); }

    // The server puts what build makes (registered and handed over as a
    // wave's content is) in the place of the running wave, in one body, so
    // that the wave never stands empty. The clients take it in with the
    // frames that follow.
    void replaceWave(const std::function<KivBase*()>& build)
    {
        world->asServer([&] {
            KivBase* waveLayer = layer(*world->server, WorldController::LAYER_ENEMY);
            waveLayer->rpcDestroyChildren();
            waveLayer->rpcAddChild(build());
        });
    }

    // The ships spread across the screen, aiming at the height pointerY,
    // among the birds of the wave built in the running wave's place, once
    // all count of them are in play; then every ship in play.
    void shipsAmongBirds(float pointerY, const std::function<KivBase*(Server&)>& build, int count)
    {
        for (size_t i = 0; i < world->clients.size(); ++i) {
            world->controls(int(i)).pointerX = -300.0f + 200.0f * float(i);
            world->controls(int(i)).pointerY = pointerY;
        }
        KivBase* birds = nullptr;
        replaceWave([&] { return birds = build(*world->server); });
        world->runUntil([&] { return birds->countChildren() >= count; }, 10.0);
        allPlaying();
    }

    // Every ship in play and past its spawn ring.
    bool allPlaying(double patience = 30.0)
    {
        return world->runUntil([&] {
            for (size_t i = 0; i < world->clients.size(); ++i) {
                PlayerObject* ship = world->ship(int(i));
                if (!ship || ship->state != PlayerObject::STATE_PLAYING || ship->isShielded())
                    return false;
            }
            return true;
        }, patience);
    }

    // A frame of every role, the sound card taking its sound; the seconds
    // the tick of role timed took (0 the server, 1 the first client...).
    double timedFrame(size_t timed)
    {
        world->frame(&tickSeconds);
        program.finishSteppedFrame();
        return timed < tickSeconds.size() ? tickSeconds[timed] : 0.0;
    }

    ScratchDataHome dataHome;
    HeadlessProgram program;
    std::unique_ptr<HeadlessGameWorld> world;
    // Empty once the wave runs; else why it does not.
    std::string failure;

private:
    std::vector<double> tickSeconds;
};

// A LAN game of ships at wave among the birds build makes, all count of
// them and every ship in play; its failure says why not.
inline std::unique_ptr<GameAtWave> lanGameAmongBirds(int ships, int32_t wave, float pointerY,
                                                     const std::function<KivBase*(Server&)>& build, int count)
{
    auto game = std::make_unique<GameAtWave>(ships, NetRole::GAME_LAN, wave);
    if (game->failure.empty())
        game->shipsAmongBirds(pointerY, build, count);
    return game;
}

}  // namespace bench
