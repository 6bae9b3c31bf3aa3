// What the enemies of a late wave cost: the server builds a wave of 200 birds
// handed to a releaser in one frame (and the client copy takes them in),
// then 60 of them fly released with 30 eggs in flight, on the server and on
// a client copy, each role's tick timed apart.
#include "enemies/EnemyWorld.h"

#include "BenchTargets.h"

#include "enemies/Egg.h"
#include "enemies/GroupReleaser.h"
#include "enemies/Zorbel.h"
#include "world/AttachNode.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kBirds = 200;
constexpr int kActive = 60;
constexpr int kEggs = 30;
constexpr int kWave = 118;
constexpr int kBuilds = 20;
constexpr int kFramesOfTenSeconds = 1000;
// One frame of 10 ms for the build; under 3 % of it for a tick.
constexpr double kBuildGoalMicroseconds = 10000.0;
constexpr double kTickGoalMicroseconds = 300.0;

// The frame the lockstep harness runs, with the chosen role's tick timed.
double timedFrame(LockstepWorld& world, int timedRole)
{
    world.host.clock.advance(LockstepWorld::kFrame);
    world.core.timer.previousTime = world.core.timer.currentTime;
    world.core.timer.currentTime += LockstepWorld::kFrame;
    world.core.frameCounter++;
    const double now = world.host.network.getTime();
    std::vector<NetRole*> roles = world.roles();
    double seconds = 0.0;
    for (size_t i = 0; i < roles.size(); ++i) {
        auto start = std::chrono::steady_clock::now();
        roles[i]->tick(now, LockstepWorld::kFrame);
        if (int(i) == timedRole)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return seconds;
}

// A world of the late game: one player in play at the bottom left, out of
// the birds' way, on the wave's planet and progress.
struct WaveWorld {
    EnemyWorld game{1};

    WaveWorld()
    {
        LockstepWorld& world = game.world;
        world.controls(0).pointerX = -380.0f;
        world.controls(0).pointerY = -220.0f;
        world.runUntil([&] { return world.allJoined() && world.ship(0)->state == PlayerObject::STATE_PLAYING; },
                       30.0);
        world.frames(100);
        for (NetRole* role : world.roles()) {
            WorldController* controller = world.controller(*role);
            controller->wave = kWave;
            controller->planet = kWave / 10;
            controller->progress = float(kWave) / 120.0f;
        }
        game.cullAgainstTheScreen();
    }

    // The wave as the server builds it: a releaser, its formation place, and
    // every bird constructed, registered and handed over.
    GroupReleaser* buildWave(double countdown, double pause)
    {
        GroupReleaser* releaser = new GroupReleaser;
        LockstepWorld& world = game.world;
        world.server->registerObject(releaser);
        releaser->construct(countdown, pause, pause);
        releaser->attachNode()->setPlacement({0.0f, 120.0f, 0.0f}, 0.0f, 1.0f);
        releaser->rpcNetPostReplicate();
        releaser->rpcNetOnInitialState();
        world.controller(*world.server)->layer(WorldController::LAYER_ENEMY)->rpcAddChild(releaser);
        for (int i = 0; i < kBirds; ++i) {
            auto* bird = new Zorbel;
            world.server->registerObject(bird);
            bird->construct();
            const float x = -350.0f + 50.0f * float(i % 15), y = -60.0f + 20.0f * float((i / 15) % 6);
            bird->attachNode()->setPlacement({x, y, 0.0f}, 0.0f, 1.0f);
            bird->rpcNetPostReplicate();
            bird->rpcNetOnInitialState();
            releaser->holdMember(bird);
        }
        return releaser;
    }

    void removeWave(GroupReleaser* releaser)
    {
        game.world.asServer([&] { releaser->destroy(); });
        game.world.frames(3);
    }
};

std::unique_ptr<WaveWorld> waveWorld;

WaveWorld& wave()
{
    if (!waveWorld)
        waveWorld = std::make_unique<WaveWorld>();
    return *waveWorld;
}

// The flying wave: 60 birds released, 140 held, 30 eggs falling slowly.
struct FlyingWave {
    GroupReleaser* releaser = nullptr;
};
std::unique_ptr<FlyingWave> flyingWave;

FlyingWave& flying()
{
    if (flyingWave)
        return *flyingWave;
    flyingWave = std::make_unique<FlyingWave>();
    WaveWorld& built = wave();
    LockstepWorld& world = built.game.world;
    GroupReleaser*& releaser = flyingWave->releaser;
    world.asServer([&] { releaser = built.buildWave(0.0, 0.01); });
    world.runUntil([&] { return releaser->countChildren() >= kActive; }, 10.0);
    world.asServer([&] { releaser->releaseCountdown = releaser->releaseIntervalMin = releaser->releaseIntervalMax = 1000.0; });
    world.asServer([&] {
        for (int i = 0; i < kEggs; ++i) {
            auto* egg = new Egg;
            world.server->registerObject(egg);
            egg->launch(-300.0f + 20.0f * float(i), 230.0f, -std::numbers::pi_v<float> / 2.0f, 20.0f, true, false);
            egg->rpcNetPostReplicate();
            egg->rpcNetOnInitialState();
            world.controller(*world.server)->layer(WorldController::LAYER_ENEMY_SHOT)->rpcAddChild(egg);
        }
    });
    world.frames(100);
    return *flyingWave;
}

void frameTiming(benchmark::State& state, int timedRole)
{
    FlyingWave& wave = flying();
    LockstepWorld& world = waveWorld->game.world;
    for (auto _ : state) {
        state.SetIterationTime(timedFrame(world, timedRole));
        // The headless device keeps a line per call; a frame's lines are not kept.
        waveWorld->game.sheet.graphics.device.calls.clear();
    }
    state.counters["active birds"] = double(wave.releaser->countChildren());
    state.counters["eggs in flight"] =
        double(world.controller(*world.server)->layer(WorldController::LAYER_ENEMY_SHOT)->countChildren());
}

void BM_ServerTickWave(benchmark::State& state)
{
    frameTiming(state, 0);
}
BENCHMARK(BM_ServerTickWave)->UseManualTime()->Iterations(kFramesOfTenSeconds)->Unit(benchmark::kMicrosecond);

void BM_ClientTickWave(benchmark::State& state)
{
    frameTiming(state, 1);
}
BENCHMARK(BM_ClientTickWave)->UseManualTime()->Iterations(kFramesOfTenSeconds)->Unit(benchmark::kMicrosecond);

// The builds run after the flying wave's ticks: every wave removed leaves the
// references of its circles in the controller's target list until the game
// clears it between waves, which the ticks should not walk.
// The server's build of the wave in one frame.
void BM_ServerBuildsTheWave(benchmark::State& state)
{
    WaveWorld& built = wave();
    for (auto _ : state) {
        GroupReleaser* releaser = nullptr;
        auto start = std::chrono::steady_clock::now();
        built.game.world.asServer([&] { releaser = built.buildWave(1000.0, 1000.0); });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        built.game.world.frames(3);
        built.removeWave(releaser);
    }
}
BENCHMARK(BM_ServerBuildsTheWave)->UseManualTime()->Iterations(kBuilds)->Unit(benchmark::kMicrosecond);

// The client's frame that takes in the server's build of the wave.
void BM_ClientTakesInTheWave(benchmark::State& state)
{
    WaveWorld& built = wave();
    for (auto _ : state) {
        GroupReleaser* releaser = nullptr;
        built.game.world.asServer([&] { releaser = built.buildWave(1000.0, 1000.0); });
        state.SetIterationTime(timedFrame(built.game.world, 1));
        built.game.world.frames(3);
        built.removeWave(releaser);
    }
}
BENCHMARK(BM_ClientTakesInTheWave)->UseManualTime()->Iterations(kBuilds)->Unit(benchmark::kMicrosecond);

void checkGoals(const bench::Timings& timings)
{
    const std::string buildGoal = "< " + std::to_string(int(kBuildGoalMicroseconds));
    const std::string tickGoal = "< " + std::to_string(int(kTickGoalMicroseconds));
    const struct {
        const char* benchmark;
        const char* what;
        double goal;
        const std::string& goalText;
    } goals[] = {
        {"BM_ServerBuildsTheWave", "server build of a wave of 200 birds in one frame", kBuildGoalMicroseconds, buildGoal},
        {"BM_ClientTakesInTheWave", "client frame taking in a wave of 200 birds", kBuildGoalMicroseconds, buildGoal},
        {"BM_ServerTickWave", "server tick per frame, 60 birds flying, 140 held, 30 eggs", kTickGoalMicroseconds,
         tickGoal},
        {"BM_ClientTickWave", "client tick per frame, 60 birds flying, 140 held, 30 eggs", kTickGoalMicroseconds,
         tickGoal},
    };
    for (const auto& goal : goals) {
        const double measured = bench::microseconds(timings, goal.benchmark);
        if (measured >= 0.0)
            bench::printTarget(goal.what, measured, "us", goal.goalText, measured < goal.goal);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    int status = bench::runAndCheck(argc, argv, checkGoals);
    // The worlds go before the program's own statics do.
    flyingWave.reset();
    waveWorld.reset();
    return status;
}
