// What the heaviest wave costs, played in the game simulator: the frame in
// which wave 118 is built, on the server and on the client copy, and a
// steady frame of that wave with 60 birds in play, 100 player shots, 200
// particles on the client and 30 eggs, both copies' ticks together. Then the
// wall time of a whole new game on autokill, and of a whole new game fought
// by the pilots, with the server's worst frame in its boss fights.
#include "GameSimulation.h"

#include "BenchTargets.h"
#include "GameAtWave.h"

#include "enemies/Zorbel.h"
#include "flow/GameController.h"
#include "weapons/BulletDefault.h"
#include "world/EffectSpawners.h"
#include "world/PlayerInfo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int32_t kWave = 118;
constexpr int kBirds = 60;
constexpr int kShots = 100;
constexpr int kParticles = 200;
constexpr int kEggs = 30;
constexpr int kBuilds = 5;
constexpr int kFramesOfTenSeconds = 1000;
// The build within one frame of 10 ms; a steady frame of both copies within
// 5 % of it.
constexpr double kBuildGoalMicroseconds = 10000.0;
constexpr double kTickGoalMicroseconds = 500.0;
// The server's worst frame while a boss fight runs.
constexpr double kBossFrameGoalMilliseconds = 3.0;

// The simulator's lines would drown the table.
std::FILE* quietLines()
{
    static std::FILE* const nowhere = std::fopen("/dev/null", "w");
    return nowhere;
}

GameSimulation::Options waveOptions()
{
    GameSimulation::Options options;
    options.lines = quietLines();
    options.bNew = false;
    options.resumeAt = kWave;
    return options;
}

// A game resumed at the wave.
struct WaveGame {
    GameSimulation game{waveOptions()};
    WaveGame() { game.begin(); }

    // Frames until the condition holds (or a minute of game time passed).
    bool playUntil(const std::function<bool()>& done, std::vector<double>* tickSeconds = nullptr)
    {
        for (int frame = 0; frame < 6000; ++frame) {
            game.frame(tickSeconds);
            if (done())
                return true;
        }
        return false;
    }
    bool buildingOn(GameController* controller)
    {
        return controller && controller->state == GameController::STATE_NEXT_WAVE && controller->wave == kWave;
    }
};

// The birds in play on the server: touchable, released by their groups.
int birdsInPlay(LoopbackWorld& world)
{
    int count = 0;
    for (const auto& [uid, object] : world.server->objectMap) {
        auto* bird = dynamic_cast<Zorbel*>(object);
        count += bird && !bird->bUntouchable;
    }
    return count;
}

struct BuildSpike {
    double serverSeconds = 0.0;
    double clientSeconds = 0.0;
    int32_t registered = 0;
};

// The wave built by the game's flow, on each copy in its own frame.
BuildSpike buildOnce()
{
    WaveGame wave;
    BuildSpike spike;
    std::vector<double> ticks;
    LoopbackWorld& world = wave.game.lockstep();
    int32_t uidBefore = 0;
    wave.playUntil([&] {
        const bool bBuilt = wave.buildingOn(wave.game.server());
        if (!bBuilt)
            uidBefore = world.server->nextObjectUID;
        return bBuilt;
    }, &ticks);
    spike.serverSeconds = ticks[0];
    spike.registered = world.server->nextObjectUID - uidBefore;
    if (wave.buildingOn(wave.game.client()))
        spike.clientSeconds = ticks[1];
    else if (wave.playUntil([&] { return wave.buildingOn(wave.game.client()); }, &ticks))
        spike.clientSeconds = ticks[1];
    return spike;
}

void BM_BothCopiesBuildWave118(benchmark::State& state)
{
    // The first build in the process pays for what the game has long set up
    // by wave 118 (its first lookups and allocations); it is not timed.
    BuildSpike spike = buildOnce();
    state.counters["first build us"] = (spike.serverSeconds + spike.clientSeconds) * 1e6;
    for (auto _ : state) {
        spike = buildOnce();
        state.SetIterationTime(spike.serverSeconds + spike.clientSeconds);
    }
    state.counters["objects registered"] = double(spike.registered);
    state.counters["server us"] = spike.serverSeconds * 1e6;
    state.counters["client us"] = spike.clientSeconds * 1e6;
}
BENCHMARK(BM_BothCopiesBuildWave118)->UseManualTime()->Iterations(kBuilds)->Unit(benchmark::kMicrosecond);

// The running wave with its birds in play, the eggs falling slowly, the
// particles drifting on the client; the shots are topped up before each
// frame along the left edge, out of the birds' way.
struct SteadyWave {
    WaveGame wave;
    int birds = 0;

    SteadyWave()
    {
        LoopbackWorld& world = wave.game.lockstep();
        world.controls(0).pointerX = -380.0f;
        world.controls(0).pointerY = -220.0f;
        wave.playUntil([&] { return birdsInPlay(world) >= kBirds; });
        birds = birdsInPlay(world);
        WorldController& server = *world.worldController(*world.server);
        world.asServer([&] {
            bench::slowEggRow(*world.server, *server.layer(WorldController::LAYER_ENEMY_SHOT), kEggs);
        });
        // Particles live on the clients only; these last the whole run.
        world.asRole(*world.clients[0], [&] {
            world.worldController(*world.clients[0])
                ->layer(WorldController::LAYER_TOP_EFFECTS)
                ->addChild(spawnParticleBurst(kParticles, {0.0f, -150.0f, 0.0f}, 10.0f, 60.0f, 0.0f,
                                              2.0f * std::numbers::pi_v<float>, 0xFFFFC080, 0.01));
        });
        topUpShots();
        wave.game.frame();
    }

    void topUpShots()
    {
        LoopbackWorld& world = wave.game.lockstep();
        KivBase* layer = world.worldController(*world.server)->layer(WorldController::LAYER_PLAYER_SHOT);
        PlayerInfo* owner = world.player(0);
        world.asServer([&] {
            for (int i = layer->countChildren(); i < kShots; ++i) {
                auto* shot = new BulletDefault;
                world.server->registerObject(shot);
                shot->launch(owner, -395.0f, 200.0f - 4.0f * float(i), -std::numbers::pi_v<float> / 2.0f);
                shot->rpcNetPostReplicate();
                shot->rpcNetOnInitialState();
                layer->rpcAddChild(shot);
            }
        });
    }
};

std::unique_ptr<SteadyWave> steadyWave;

void BM_BothCopiesTickWave118(benchmark::State& state)
{
    if (!steadyWave)
        steadyWave = std::make_unique<SteadyWave>();
    std::vector<double> ticks;
    for (auto _ : state) {
        steadyWave->topUpShots();
        steadyWave->wave.game.frame(&ticks);
        state.SetIterationTime(ticks[0] + ticks[1]);
    }
    LoopbackWorld& world = steadyWave->wave.game.lockstep();
    WorldController& server = *world.worldController(*world.server);
    state.counters["birds in play"] = double(birdsInPlay(world));
    state.counters["player shots"] = double(server.layer(WorldController::LAYER_PLAYER_SHOT)->countChildren());
    state.counters["eggs"] = double(server.layer(WorldController::LAYER_ENEMY_SHOT)->countChildren());
}
BENCHMARK(BM_BothCopiesTickWave118)->UseManualTime()->Iterations(kFramesOfTenSeconds)->Unit(benchmark::kMicrosecond);

// A whole new game on autokill, once.
void BM_WholeGameOnAutokill(benchmark::State& state)
{
    for (auto _ : state) {
        GameSimulation::Options options;
        options.lines = quietLines();
        options.bAutokill = true;
        GameSimulation game(options);
        const auto start = std::chrono::steady_clock::now();
        game.begin();
        game.finish(game.playToEnd());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_WholeGameOnAutokill)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The server's worst frame in a boss fight of the whole fought game, in
// milliseconds (-1 before it ran), and how much of the game it played.
double worstBossFrameMilliseconds = -1.0;
std::string foughtGameEnd;

// The server's tick in one frame of a boss fight, and where in the game it came.
struct BossFrame {
    double tickSeconds;
    size_t fight;
    double fightSeconds;
};

// The game is played twice, and each boss frame counts with the lesser of its
// two ticks. The game plays the same both times, so a frame that the game
// makes slow is slow in both; on a shared machine a tick now and then also
// pays for the processor's caches and the system's work for other programs,
// and that rarely strikes the same frame twice.
constexpr int kFoughtGames = 2;

// A whole new game fought by the pilots, frame by frame: its wall time, and
// the server's worst tick while a boss fight runs, in processor time (a
// tick's wall time on a loaded machine is mostly other programs' turns).
void BM_WholeFoughtGame(benchmark::State& state)
{
    std::vector<BossFrame> fastest;
    std::vector<std::string> fightNames;
    bool bAlike = true;
    std::string summary;
    std::string why;
    for (auto _ : state) {
        GameSimulation::Options options;
        options.lines = quietLines();
        options.bFight = true;
        // A fought game takes several times the simulated time of one on
        // autokill.
        options.maxSeconds = 40000.0;
        GameSimulation game(options);
        const auto start = std::chrono::steady_clock::now();
        game.begin();
        std::vector<double> ticks;
        std::vector<BossFrame> frames;
        while ((why = game.whyStop()).empty()) {
            game.frame(&ticks);
            const auto& fights = game.bosses().fights;
            if (!fights.empty() && !fights.back().bOver && !ticks.empty())
                frames.push_back({ticks[0], fights.size() - 1, fights.back().seconds});
        }
        game.finish(why);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        const std::string played = game.bosses().summary();
        if (fastest.empty()) {
            fastest = std::move(frames);
            summary = played;
            for (const BossFights::Fight& fight : game.bosses().fights)
                fightNames.push_back(fight.bosses.front());
            continue;
        }
        bAlike = bAlike && played == summary && frames.size() == fastest.size();
        for (size_t i = 0; bAlike && i < frames.size(); ++i)
            fastest[i].tickSeconds = std::min(fastest[i].tickSeconds, frames[i].tickSeconds);
    }
    if (!bAlike) {
        // Frames of two different games cannot be set side by side.
        worstBossFrameMilliseconds = std::numeric_limits<double>::infinity();
        foughtGameEnd = why + ", the games played differently: " + summary;
        return;
    }
    const auto worst = std::max_element(fastest.begin(), fastest.end(),
                                        [](const BossFrame& a, const BossFrame& b) { return a.tickSeconds < b.tickSeconds; });
    std::string worstIn = "no boss fight";
    if (worst != fastest.end()) {
        worstBossFrameMilliseconds = worst->tickSeconds * 1e3;
        worstIn = fightNames[worst->fight] + " at " + std::to_string(int(worst->fightSeconds)) + " s";
    }
    foughtGameEnd = why + ", worst boss frame in " + worstIn + ", bosses fought " + summary;
    state.counters["worst boss frame ms"] = worstBossFrameMilliseconds;
}
BENCHMARK(BM_WholeFoughtGame)->UseManualTime()->Iterations(kFoughtGames)->Unit(benchmark::kMillisecond);

void checkGoals(const bench::Timings& timings)
{
    const double build = bench::microseconds(timings, "BM_BothCopiesBuildWave118");
    if (build >= 0.0)
        bench::printTarget("wave 118 built on the server and the client", build, "us",
                           "< " + std::to_string(int(kBuildGoalMicroseconds)), build < kBuildGoalMicroseconds);
    const double tick = bench::microseconds(timings, "BM_BothCopiesTickWave118");
    if (tick >= 0.0)
        bench::printTarget("frame of wave 118, 60 birds, 100 shots, 200 particles, 30 eggs, both copies", tick, "us",
                           "< " + std::to_string(int(kTickGoalMicroseconds)), tick < kTickGoalMicroseconds);
    const double game = bench::microseconds(timings, "BM_WholeGameOnAutokill");
    if (game >= 0.0)
        std::printf("whole new game on autokill: %.2f s wall\n", game / 1e6);
    const double fought = bench::microseconds(timings, "BM_WholeFoughtGame");
    if (fought >= 0.0) {
        std::printf("whole new game fought, twice: %.2f s wall each (%s)\n", fought / 1e6, foughtGameEnd.c_str());
        bench::printTarget("server worst frame in a boss fight", worstBossFrameMilliseconds, "ms", "< 3",
                           worstBossFrameMilliseconds < kBossFrameGoalMilliseconds);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    int status = bench::runAndCheck(argc, argv, checkGoals);
    steadyWave.reset();
    return status;
}
