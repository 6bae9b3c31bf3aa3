// What the weapons cost a frame, in the game as qz7 assembles it: four ships
// of a LAN game at wave 118 holding fire with the strongest gatling and fork
// patterns at 200 birds in play in the wave's place (too tough to die, so
// that every frame has as many to hit) for ten seconds of game time, on the
// server and on a client copy, each role's tick timed apart.
#include "BenchTargets.h"
#include "GameAtWave.h"

#include "enemies/GroupReleaser.h"
#include "enemies/Zorbel.h"
#include "weapons/Weapon.h"
#include "world/AttachNode.h"
#include "world/PlayerObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kShips = 4;
constexpr int kCircles = 200;
constexpr int kWave = 118;
constexpr int kFramesOfTenSeconds = 1000;
constexpr int32_t kStrongestLevel = 20;
// No run of shots wears these down.
constexpr int32_t kToughness = 1000000000;
// Under 3 % of a 10 ms frame, for each copy.
constexpr double kGoalMicroseconds = 300.0;

// The birds as a wave hands them over, each made tough on every machine:
// held by a releaser that lets them all into play within two seconds.
KivBase* toughBirds(Server& server)
{
    return bench::birdWave(
        server, kCircles, 0.0, 0.01,
        [](int i) { return Vec3{-380.0f + 40.0f * float(i % 20), 20.0f + 20.0f * float(i / 20), 0.0f}; },
        [](Zorbel& bird) { bird.setHitPoints(kToughness); });
}

std::unique_ptr<bench::GameAtWave> made;

// One game for both benchmarks: the ships in play, armed, firing and never
// too hot.
bench::GameAtWave& game()
{
    if (made)
        return *made;
    made = bench::lanGameAmongBirds(kShips, kWave, -180.0f, toughBirds, kCircles);
    if (!made->failure.empty())
        return *made;
    LoopbackWorld& world = *made->world;
    for (int i = 0; i < kShips; ++i) {
        world.asServer([&] {
            world.ship(i)->setWeapon(i % 2 ? Weapon::WEAPON_FORK : Weapon::WEAPON_GATLING, kStrongestLevel);
            world.ship(i)->setCoolingRate(100.0f);
        });
        world.controls(i).bFireKey = true;
    }
    world.frames(100);
    return *made;
}

// Ten seconds of frames, the chosen role's tick timed.
void frameTiming(benchmark::State& state, size_t timedRole)
{
    const std::string& failure = game().failure;
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(game().timedFrame(timedRole));
    GameController& server = *game().controller(*game().world->server);
    state.counters["shots fired"] = double(server.statistics.shotsFired);
    state.counters["shots in flight"] = double(server.layer(WorldController::LAYER_PLAYER_SHOT)->countChildren());
    state.counters["birds in play"] = double(server.layer(WorldController::LAYER_ENEMY)->getFirstChild()->countChildren());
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
        bench::printTarget("server tick per frame, 4 ships firing gatling and fork at level 20 at 200 birds",
                           server, "us", goal, server < kGoalMicroseconds);
    if (client >= 0.0)
        bench::printTarget("client tick per frame, 4 ships firing gatling and fork at level 20 at 200 birds",
                           client, "us", goal, client < kGoalMicroseconds);
}

}  // namespace

int main(int argc, char** argv)
{
    int status = bench::runAndCheck(argc, argv, checkGoals);
    // The game ends before the program's own statics go.
    made.reset();
    return status;
}
