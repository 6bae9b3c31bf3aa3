// What the enemies of a late wave cost, in the game as qz7 assembles it at
// wave 118: the server builds a wave of 200 birds handed to a releaser in
// one frame (and the client copy takes them in), then 60 of them fly
// released with 30 eggs in flight, on the server and on a client copy, each
// role's tick timed apart.
#include "BenchTargets.h"
#include "GameAtWave.h"

#include "enemies/GroupReleaser.h"
#include "enemies/Zorbel.h"
#include "world/AttachNode.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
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

// A game alone in the late game: its one player in play at the bottom left,
// out of the birds' way, the wave's planet and progress the game's own.
struct WaveWorld {
    bench::GameAtWave game{1, NetRole::GAME_LOCAL, kWave};

    WaveWorld()
    {
        if (!game.failure.empty())
            return;
        game.world->controls(0).pointerX = -380.0f;
        game.world->controls(0).pointerY = -220.0f;
        game.world->frames(100);
    }

    // The wave as the server builds it: a releaser, its formation place, and
    // every bird constructed, registered and handed over.
    GroupReleaser* buildWave(double countdown, double pause)
    {
        return bench::birdWave(*game.world->server, kBirds, countdown, pause, [](int i) {
            return Vec3{-350.0f + 50.0f * float(i % 15), -60.0f + 20.0f * float((i / 15) % 6), 0.0f};
        });
    }

    // A further wave beside the running one, as the server hands over a
    // wave: into the wave layer.
    GroupReleaser* addWave(double countdown, double pause)
    {
        GroupReleaser* releaser = buildWave(countdown, pause);
        game.layer(*game.world->server, WorldController::LAYER_ENEMY)->rpcAddChild(releaser);
        return releaser;
    }

    void removeWave(GroupReleaser* releaser)
    {
        game.world->asServer([&] { releaser->destroy(); });
        game.world->frames(3);
    }
};

std::unique_ptr<WaveWorld> waveWorld;

WaveWorld& wave()
{
    if (!waveWorld)
        waveWorld = std::make_unique<WaveWorld>();
    return *waveWorld;
}

// The flying wave in the running wave's place: 60 birds released, 140
// held, 30 eggs falling slowly.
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
    if (!built.game.failure.empty())
        return *flyingWave;
    LoopbackWorld& world = *built.game.world;
    GroupReleaser*& releaser = flyingWave->releaser;
    built.game.replaceWave([&] { return releaser = built.buildWave(0.0, 0.01); });
    world.runUntil([&] { return releaser->countChildren() >= kActive; }, 10.0);
    world.asServer([&] { releaser->releaseCountdown = releaser->releaseIntervalMin = releaser->releaseIntervalMax = 1000.0; });
    world.asServer([&] {
        bench::slowEggRow(*world.server, *built.game.layer(*world.server, WorldController::LAYER_ENEMY_SHOT), kEggs);
    });
    world.frames(100);
    return *flyingWave;
}

// False, with the benchmark skipped, when the game never reached its wave.
bool gameRuns(benchmark::State& state)
{
    const std::string& failure = wave().game.failure;
    if (!failure.empty())
        state.SkipWithError(failure.c_str());
    return failure.empty();
}

void frameTiming(benchmark::State& state, size_t timedRole)
{
    FlyingWave& flyingBirds = flying();
    if (!gameRuns(state))
        return;
    bench::GameAtWave& game = waveWorld->game;
    for (auto _ : state)
        state.SetIterationTime(game.timedFrame(timedRole));
    state.counters["active birds"] = double(flyingBirds.releaser->countChildren());
    state.counters["eggs in flight"] =
        double(game.layer(*game.world->server, WorldController::LAYER_ENEMY_SHOT)->countChildren());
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

// The builds run after the flying wave's ticks, each a further wave beside
// it: every wave removed leaves the references of its circles in the
// controller's target list until the game clears it between waves, which
// the ticks should not walk.
// The server's build of the wave in one frame.
void BM_ServerBuildsTheWave(benchmark::State& state)
{
    WaveWorld& built = wave();
    if (!gameRuns(state))
        return;
    for (auto _ : state) {
        GroupReleaser* releaser = nullptr;
        auto start = std::chrono::steady_clock::now();
        built.game.world->asServer([&] { releaser = built.addWave(1000.0, 1000.0); });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        built.game.world->frames(3);
        built.removeWave(releaser);
    }
}
BENCHMARK(BM_ServerBuildsTheWave)->UseManualTime()->Iterations(kBuilds)->Unit(benchmark::kMicrosecond);

// The client's frame that takes in the server's build of the wave.
void BM_ClientTakesInTheWave(benchmark::State& state)
{
    WaveWorld& built = wave();
    if (!gameRuns(state))
        return;
    for (auto _ : state) {
        GroupReleaser* releaser = nullptr;
        built.game.world->asServer([&] { releaser = built.addWave(1000.0, 1000.0); });
        state.SetIterationTime(built.game.timedFrame(1));
        built.game.world->frames(3);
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
