// What the world costs a frame: four ships among 200 enemy objects of two
// hit circles each, on the server and on a client copy, with the ships'
// collision walk against all 400 circles measured on its own.
#include "support/LockstepWorld.h"

#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include "BenchTargets.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int kShips = 4;
constexpr int kObjects = 200;
// Under 2 % of a 10 ms frame for the server and a client together.
constexpr double kGoalMicroseconds = 200.0;

// One world for every benchmark: made once, it takes seconds of game time.
LockstepWorld& world()
{
    static std::unique_ptr<LockstepWorld> made = [] {
        auto built = std::make_unique<LockstepWorld>(kShips);
        for (int i = 0; i < kShips; ++i) {
            built->controls(i).pointerX = -300.0f + 200.0f * float(i);
            built->controls(i).pointerY = -150.0f;
        }
        built->runUntil([&] { return built->allJoined(); }, 30.0);
        for (int i = 0; i < kObjects; ++i)
            built->addTarget(-380.0f + 38.0f * float(i % 20), 60.0f + 16.0f * float(i / 20), 6.0f, 2);
        built->runUntil([&] {
            for (int i = 0; i < kShips; ++i)
                if (built->ship(i)->state != PlayerObject::STATE_PLAYING || built->ship(i)->isShielded())
                    return false;
            return true;
        }, 30.0);
        return built;
    }();
    return *made;
}

// A frame of the whole world, the chosen role's tick timed.
void frameTiming(benchmark::State& state, NetRole* timed)
{
    LockstepWorld& w = world();
    for (auto _ : state) {
        w.host.clock.advance(LockstepWorld::kFrame);
        w.core.frameCounter++;
        double now = w.host.network.getTime();
        double seconds = 0.0;
        for (NetRole* role : w.roles()) {
            auto start = std::chrono::steady_clock::now();
            role->tick(now, LockstepWorld::kFrame);
            if (role == timed)
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        state.SetIterationTime(seconds);
    }
}

void BM_ServerTick(benchmark::State& state)
{
    frameTiming(state, world().server.get());
}
BENCHMARK(BM_ServerTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ClientTick(benchmark::State& state)
{
    frameTiming(state, world().clients[0].get());
}
BENCHMARK(BM_ClientTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The four ships' walks over the target list, as the server makes them each frame.
void BM_CollisionWalk(benchmark::State& state)
{
    LockstepWorld& w = world();
    int32_t tests = 0;
    w.asServer([&] {
        for (auto _ : state) {
            int32_t before = w.core.counters.collisionTests;
            for (int i = 0; i < kShips; ++i)
                w.ship(i)->checkCollisions();
            tests = w.core.counters.collisionTests - before;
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
    bench::printTarget("world tick of the server and a client copy, 4 ships and 200 objects", server + client, "us",
                       "< " + std::to_string(int(kGoalMicroseconds)), server + client < kGoalMicroseconds);
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runAndCheck(argc, argv, checkGoals);
}
