// What the weapons cost a frame: four ships holding fire with the strongest
// gatling and fork patterns at 200 enemy circles for ten seconds of game
// time, on the server and on a client copy, each role's tick timed apart.
#include "weapons/WeaponWorld.h"

#include "BenchTargets.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr int kShips = 4;
constexpr int kCircles = 200;
constexpr int kFramesOfTenSeconds = 1000;
constexpr int32_t kStrongestLevel = 20;
// Under 3 % of a 10 ms frame, for each copy.
constexpr double kGoalMicroseconds = 300.0;

// One world for both benchmarks: the ships in play, armed and never too hot.
struct FiringWorld {
    WeaponWorld game{kShips};
};

std::unique_ptr<FiringWorld> firingWorld;

FiringWorld& firing()
{
    if (firingWorld)
        return *firingWorld;
    firingWorld = [] {
        auto holder = std::make_unique<FiringWorld>();
        WeaponWorld* built = &holder->game;
        LockstepWorld& world = *built->world;
        for (int i = 0; i < kShips; ++i) {
            world.controls(i).pointerX = -300.0f + 200.0f * float(i);
            world.controls(i).pointerY = -180.0f;
        }
        built->allPlaying(30.0);
        for (int i = 0; i < kCircles; ++i)
            world.addTarget(-380.0f + 40.0f * float(i % 20), 20.0f + 20.0f * float(i / 20), 8.0f);
        for (int i = 0; i < kShips; ++i) {
            built->giveWeapon(i, i % 2 ? Weapon::WEAPON_FORK : Weapon::WEAPON_GATLING, kStrongestLevel);
            world.asServer([&] { world.ship(i)->setCoolingRate(100.0f); });
            world.controls(i).bFireKey = true;
        }
        world.frames(100);
        return holder;
    }();
    return *firingWorld;
}

// Ten seconds of frames, the chosen role's tick timed.
void frameTiming(benchmark::State& state, int timedRole)
{
    LockstepWorld& world = *firing().game.world;
    std::vector<NetRole*> roles = world.roles();
    for (auto _ : state) {
        world.host.clock.advance(LockstepWorld::kFrame);
        world.core.timer.previousTime = world.core.timer.currentTime;
        world.core.timer.currentTime += LockstepWorld::kFrame;
        world.core.frameCounter++;
        double now = world.host.network.getTime();
        double seconds = 0.0;
        for (size_t i = 0; i < roles.size(); ++i) {
            auto start = std::chrono::steady_clock::now();
            roles[i]->tick(now, LockstepWorld::kFrame);
            if (int(i) == timedRole)
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        state.SetIterationTime(seconds);
        // The headless device keeps a line per call; a frame's lines are not kept.
        firing().game.resources.sheet.graphics.device.calls.clear();
    }
    state.counters["shots fired"] = double(world.controller(*world.server)->statistics.shotsFired);
    state.counters["shots in flight"] = double(world.controller(*world.server)->layer(WorldController::LAYER_PLAYER_SHOT)->countChildren());
}

void BM_ServerTickFiring(benchmark::State& state)
{
    frameTiming(state, 0);
}
BENCHMARK(BM_ServerTickFiring)->UseManualTime()->Iterations(kFramesOfTenSeconds)->Unit(benchmark::kMicrosecond);

void BM_ClientTickFiring(benchmark::State& state)
{
    frameTiming(state, 1);
}
BENCHMARK(BM_ClientTickFiring)->UseManualTime()->Iterations(kFramesOfTenSeconds)->Unit(benchmark::kMicrosecond);

void checkGoals(const bench::Timings& timings)
{
    const std::string goal = "< " + std::to_string(int(kGoalMicroseconds));
    double server = bench::microseconds(timings, "BM_ServerTickFiring");
    double client = bench::microseconds(timings, "BM_ClientTickFiring");
    if (server >= 0.0)
        bench::printTarget("server tick per frame, 4 ships firing gatling and fork at level 20 at 200 circles",
                           server, "us", goal, server < kGoalMicroseconds);
    if (client >= 0.0)
        bench::printTarget("client tick per frame, 4 ships firing gatling and fork at level 20 at 200 circles",
                           client, "us", goal, client < kGoalMicroseconds);
}

}  // namespace

int main(int argc, char** argv)
{
    int status = bench::runAndCheck(argc, argv, checkGoals);
    // The world goes before the program's own statics do.
    firingWorld.reset();
    return status;
}
