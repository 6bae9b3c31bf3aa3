// What the world costs a frame, in the game as qz7 assembles it: four ships
// of a LAN game at wave 118 among 200 birds in play in the wave's place, on
// the server and on a client copy, with the ships' collision walk against
// all the birds' circles measured on its own.
#include "BenchTargets.h"
#include "GameAtWave.h"

#include "enemies/GroupReleaser.h"
#include "enemies/Zorbel.h"
#include "world/AttachNode.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kShips = 4;
constexpr int kObjects = 200;
constexpr int kWave = 118;
constexpr int kFramesOfTenSeconds = 1000;
// Under 2 % of a 10 ms frame for the server and a client together.
constexpr double kGoalMicroseconds = 200.0;

// The birds as a wave hands them over: held by a releaser that lets them
// all into play within two seconds.
KivBase* birdsInPlay(Server& server)
{
    return bench::birdWave(server, kObjects, 0.0, 0.01, [](int i) {
        return Vec3{-380.0f + 38.0f * float(i % 20), 60.0f + 16.0f * float(i / 20), 0.0f};
    });
}

std::unique_ptr<bench::GameAtWave> made;

// One game for every benchmark: made once, it takes seconds of game time.
bench::GameAtWave& game()
{
    if (!made)
        made = bench::lanGameAmongBirds(kShips, kWave, -150.0f, birdsInPlay, kObjects);
    return *made;
}

bool gameRuns(benchmark::State& state)
{
    const std::string& failure = game().failure;
    if (!failure.empty())
        state.SkipWithError(failure.c_str());
    return failure.empty();
}

// A frame of the whole world, the chosen role's tick timed.
void frameTiming(benchmark::State& state, size_t timedRole)
{
    if (!gameRuns(state))
        return;
    for (auto _ : state)
        state.SetIterationTime(game().timedFrame(timedRole));
    state.counters["birds in play"] =
        double(game().layer(*game().world->server, WorldController::LAYER_ENEMY)->getFirstChild()->countChildren());
}

void BM_ServerTick(benchmark::State& state)
{
    frameTiming(state, 0);
}
BENCHMARK(BM_ServerTick)->UseManualTime()->Iterations(kFramesOfTenSeconds)->Unit(benchmark::kMicrosecond);

void BM_ClientTick(benchmark::State& state)
{
    frameTiming(state, 1);
}
BENCHMARK(BM_ClientTick)->UseManualTime()->Iterations(kFramesOfTenSeconds)->Unit(benchmark::kMicrosecond);

// The four ships' walks over the target list, as the server makes them each frame.
void BM_CollisionWalk(benchmark::State& state)
{
    if (!gameRuns(state))
        return;
    LoopbackWorld& world = *game().world;
    int32_t tests = 0;
    world.asServer([&] {
        for (auto _ : state) {
            int32_t before = world.core.counters.collisionTests;
            for (int i = 0; i < kShips; ++i)
                world.ship(i)->checkCollisions();
            tests = world.core.counters.collisionTests - before;
        }
    });
    state.counters["circle tests"] = double(tests);
}
BENCHMARK(BM_CollisionWalk)->Unit(benchmark::kMicrosecond);

void checkGoals(const bench::Timings& timings)
{
    double server = bench::microseconds(timings, "BM_ServerTick");
    double client = bench::microseconds(timings, "BM_ClientTick");
    if (server < 0.0 || client < 0.0)
        return;
    bench::printTarget("world tick of the server and a client copy, 4 ships and 200 birds in play at wave 118",
                       server + client, "us", "< " + std::to_string(int(kGoalMicroseconds)),
                       server + client < kGoalMicroseconds);
}

}  // namespace

int main(int argc, char** argv)
{
    int status = bench::runAndCheck(argc, argv, checkGoals);
    // The game ends before the program's own statics go.
    made.reset();
    return status;
}
