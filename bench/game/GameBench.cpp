// The game measured as a whole, in its busiest wave (118).
//
// The program as a player runs it: started to the main menu (each start-up
// screen skipped as soon as it shows), then a game alone continued from a
// save at wave 118, the server and the client in this one process over the
// emulated loopback, the ship held at the bottom and firing. Once the wave
// runs, a few hundred frames are measured:
// - on a display, in the program's window and OpenGL device: the frame time
//   (the frame's work and present, without the wait for the next frame),
//   the CPU time of the render thread (this one, which feeds OpenGL), the
//   draws per frame asked for and handed to the driver, texture changes, and
//   the resident and private memory; then, in the frames after them, the
//   pixels shaded per frame as a multiple of the window (the driver's count
//   costs it work the game never asks for);
// - on a headless window and a device that only counts: the CPU time of the
//   frame in this thread, which is the game's own work (every world copy's
//   tick and the render submission) without a rasteriser behind it.
// Then a four-player LAN game in wave 118 on the lockstep harness: the bytes
// each client's connection receives and sends per second.

#include "GameSimulation.h"

#include "BenchTargets.h"
#include "ProgramRun.h"

#include "app/Global.h"
#include "engine/Kiv.h"
#include "flow/GameController.h"
#include "media/AudioMixer.h"
#include "media/KivAudio.h"
#include "media/KivGraphics.h"
#include "net/NetConnection.h"
#include "shell/ContextNetManager.h"
#include "shell/GameServer.h"
#include "shell/ShellServices.h"
#include "world/MyRootObject.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int32_t kWave = 118;
// Frames measured once the wave runs: four seconds at the default rate.
constexpr int kMeasuredFrames = 400;
// Frames after them whose shaded pixels the driver counts. The count costs
// the driver work the game never asks of it, so the measured frames go
// without it.
constexpr int kCountedFrames = 100;
// Frames allowed from the main menu to the running wave (the trip to the
// wave, its build and its start take about ten seconds).
constexpr int kFramesToTheWave = 3000;
// Seconds of the LAN game measured once its wave runs.
constexpr double kLanSeconds = 10.0;
constexpr int kLanPlayers = 4;

constexpr double kCpuGoalMilliseconds = 0.5;
// The mixer's share of one core while the wave's sounds play, in per cent.
constexpr double kMixerGoalPercent = 1.0;
// A frame's worth of sound at the mixer's rate: 10 ms at 44.1 kHz.
constexpr int kSoundFramesPerFrame = 441;
constexpr double kDownGoalBytes = 10000.0;
constexpr double kStartupGoalSeconds = 1.0;
constexpr double kMemoryGoalMegabytes = 150.0;
constexpr double kFrameGoalMilliseconds = 10.0;  // one frame at the default rate
// The render thread's CPU per frame in wave 118 on the display while every
// draw went to OpenGL on its own (its vertex buffer stored anew at each
// upload, its world matrix set anew): the mean of four runs of this
// benchmark over a build that drew that way, under Xvfb and llvmpipe on six
// of the 8 shared cores at load averages near 4, taken in turn with runs of
// a build that merges draws, on the same machine: 1.60, 1.70, 1.91 and
// 1.85 ms. The goal is half of it. (It was first measured at 3.3 ms, under
// load averages of 37 to 45.)
constexpr double kRenderCpuBeforeMilliseconds = 1.77;
constexpr double kPrivateAtMenuGoalMegabytes = 64.0;
constexpr double kPrivateInWaveGoalMegabytes = 96.0;

using Clock = std::chrono::steady_clock;

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Every thread's of the process together: with this thread's taken away, what
// the graphics driver's own threads (llvmpipe's rasterisers) spent.
double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The simulator's lines would drown the table.
std::FILE* quietLines()
{
    static std::FILE* const nowhere = std::fopen("/dev/null", "w");
    return nowhere;
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return -1.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

double mean(const std::vector<double>& values)
{
    double sum = 0.0;
    for (double value : values)
        sum += value;
    return values.empty() ? -1.0 : sum / double(values.size());
}

// What one measured frame cost.
struct FrameCost {
    double workSeconds = 0.0;
    double cpuSeconds = 0.0;
    // The CPU of the process's other threads during the frame.
    double otherThreadsCpuSeconds = 0.0;
    // Mixing the frame's 10 ms of sound, as the audio device pulls it.
    double mixCpuSeconds = 0.0;
    int32_t voices = 0;
    int32_t draws = 0;
    int32_t textureBinds = 0;
    // On a display: the draws handed to OpenGL.
    int32_t drawsIssued = 0;
    int32_t textureUploads = 0;
    // Where the frame's time went, from the engine's own stamps: the window's
    // events and the audio update before the tick, the tick, the render
    // submission (the root's and the console's draws), the present, and the
    // wait for the next frame with how late it woke.
    double beforeTickSeconds = 0.0;
    double tickSeconds = 0.0;
    double submitSeconds = 0.0;
    double presentSeconds = 0.0;
    double waitSeconds = 0.0;
    double latenessSeconds = 0.0;
};

struct WaveRun {
    bool bOnDisplay = false;
    bench::ProgramRun::Startup startup;
    std::vector<FrameCost> frames;
    // On a display, for each counted frame: the pixels the fragment shader
    // ran for, as a multiple of the back buffer.
    std::vector<double> shadedScreens;
    double residentMegabytes = -1.0;
    double peakMegabytes = -1.0;
    double privateMegabytes = -1.0;
    int32_t objects = 0;
};

std::optional<WaveRun> displayRun;
std::optional<WaveRun> headlessRun;

// The server's controller of the game being played, or null.
GameController* serverController()
{
    ContextNetManager* manager = ContextNetManager::current();
    if (!manager || !manager->server)
        return nullptr;
    auto* root = dynamic_cast<MyRootObject*>(manager->server->root);
    return root ? dynamic_cast<GameController*>(root->gameController) : nullptr;
}

bool isWaveRunning()
{
    GameController* controller = serverController();
    return controller && controller->wave == kWave && controller->state == GameController::STATE_WAVE_RUNNING;
}

// The ship below the middle of the window, the fire button held.
void holdFireAtTheBottom(bench::ProgramRun& program)
{
    WindowEvent move;
    move.kind = WindowEvent::MouseMove;
    move.x = 400.0f;
    move.y = 420.0f;
    program.send(move);
    WindowEvent press = move;
    press.kind = WindowEvent::MouseDown;
    press.button = 0;
    program.send(press);
}

// The program started, the game continued from a save at the wave, and
// the wave's first frames measured; nothing and the reason on failure.
std::optional<WaveRun> playTheWave(bool bOnDisplay, std::string& error)
{
    bench::ProgramRun program(bOnDisplay);
    WaveRun run;
    std::optional<bench::ProgramRun::Startup> startup = program.startToMainMenu(error);
    if (!startup)
        return std::nullopt;
    run.startup = *startup;
    run.bOnDisplay = program.onDisplay();

    // A returning player continues the saved mission, as the solo game's
    // Next button starts it.
    ProfileData& profile = Global::active()->profiles.currentProfile();
    GameSimulation::writeWaveSave(profile, kWave, profile.difficulty);
    shellServices().startGame(NetRole::GAME_LOCAL, false, false);

    int frames = 0;
    for (; frames < kFramesToTheWave && !isWaveRunning(); ++frames) {
        if (!program.frame()) {
            error = "the program closed on the way to the wave";
            return std::nullopt;
        }
        holdFireAtTheBottom(program);
    }
    if (!isWaveRunning()) {
        error = "wave " + std::to_string(kWave) + " was not running after " + std::to_string(frames) + " frames";
        return std::nullopt;
    }
    GlGraphicsBackend* openGl = program.openGl();
    for (int frame = 0; frame < kMeasuredFrames; ++frame) {
        const Clock::time_point start = Clock::now();
        const double cpuStart = threadCpuSeconds();
        const double processCpuStart = processCpuSeconds();
        if (!program.frame()) {
            error = "the program closed during the wave";
            return std::nullopt;
        }
        FrameCost cost;
        cost.cpuSeconds = threadCpuSeconds() - cpuStart;
        cost.otherThreadsCpuSeconds = processCpuSeconds() - processCpuStart - cost.cpuSeconds;
        const FrameStats& stats = kiv->frameStats;
        auto phase = [&](FrameStats::Phase from, FrameStats::Phase to) {
            return stats.stamps[size_t(to)] - stats.stamps[size_t(from)];
        };
        const double whole = std::chrono::duration<double>(Clock::now() - start).count();
        cost.waitSeconds = phase(FrameStats::AFTER_PRESENT, FrameStats::AFTER_WAIT);
        // The headless program's clock moves on through the wait at once: no
        // real time went into it.
        cost.workSeconds = program.onDisplay() ? whole - cost.waitSeconds : whole;
        cost.tickSeconds = phase(FrameStats::TICK_START, FrameStats::AFTER_CONSOLE_TICK);
        cost.submitSeconds = phase(FrameStats::AFTER_CONSOLE_TICK, FrameStats::BEFORE_PRESENT);
        cost.presentSeconds = phase(FrameStats::BEFORE_PRESENT, FrameStats::AFTER_PRESENT);
        cost.beforeTickSeconds = cost.workSeconds - cost.tickSeconds - cost.submitSeconds - cost.presentSeconds;
        cost.latenessSeconds = kiv->timer.lateness;
        if (AudioSource* sound = program.headlessSound()) {
            std::vector<float> buffer(2 * kSoundFramesPerFrame);
            const double mixStart = threadCpuSeconds();
            sound->mix(buffer.data(), kSoundFramesPerFrame);
            cost.mixCpuSeconds = threadCpuSeconds() - mixStart;
            if (AudioMixer* mixer = KivAudio::activeMixer())
                cost.voices = mixer->voicesInUse();
        }
        cost.draws = kiv->counters.drawCalls;
        cost.textureBinds = kiv->counters.textureBinds;
        if (openGl) {
            const GlGraphicsBackend::FrameFigures& figures = openGl->lastFrame();
            cost.drawsIssued = figures.drawsIssued;
            cost.textureUploads = figures.textureUploads;
        }
        run.frames.push_back(cost);
    }
    if (openGl && openGl->countShadedPixels(true)) {
        const KivGraphics& graphics = *KivGraphics::active();
        const double screenPixels = double(graphics.backBufferWidth) * double(graphics.backBufferHeight);
        for (int frame = 0; frame < kCountedFrames && screenPixels > 0.0; ++frame) {
            if (!program.frame()) {
                error = "the program closed during the wave";
                return std::nullopt;
            }
            const double shaded = openGl->lastFrame().shadedPixels;
            if (shaded >= 0.0)
                run.shadedScreens.push_back(shaded / screenPixels);
        }
        openGl->countShadedPixels(false);
    }
    run.residentMegabytes = bench::processMegabytes("VmRSS");
    run.peakMegabytes = bench::processMegabytes("VmHWM");
    run.privateMegabytes = bench::privateMegabytes();
    if (ContextNetManager* manager = ContextNetManager::current())
        run.objects = manager->server->nextObjectUID;
    return run;
}

void recordCounters(benchmark::State& state, const WaveRun& run)
{
    std::vector<double> work, cpu;
    for (const FrameCost& cost : run.frames) {
        work.push_back(cost.workSeconds * 1e3);
        cpu.push_back(cost.cpuSeconds * 1e3);
    }
    state.counters["frame ms median"] = percentile(work, 0.5);
    state.counters["frame ms p99"] = percentile(work, 0.99);
    state.counters["cpu ms mean"] = mean(cpu);
    state.counters["objects made"] = double(run.objects);
}

void BM_Wave118OnTheDisplay(benchmark::State& state)
{
    for (auto _ : state) {
        std::string error;
        std::optional<WaveRun> run = playTheWave(true, error);
        if (run && !run->bOnDisplay)
            error = "no display: the picture on the screen is not measured";
        if (!run || !run->bOnDisplay) {
            state.SkipWithError(error.c_str());
            return;
        }
        recordCounters(state, *run);
        displayRun = std::move(run);
    }
}
BENCHMARK(BM_Wave118OnTheDisplay)->Iterations(1)->Unit(benchmark::kSecond);

void BM_Wave118Headless(benchmark::State& state)
{
    for (auto _ : state) {
        std::string error;
        std::optional<WaveRun> run = playTheWave(false, error);
        if (!run) {
            state.SkipWithError(error.c_str());
            return;
        }
        recordCounters(state, *run);
        headlessRun = std::move(run);
    }
}
BENCHMARK(BM_Wave118Headless)->Iterations(1)->Unit(benchmark::kSecond);

// Bytes per second through each client's connection, the largest of the
// clients' each way.
struct Bandwidth {
    double downPerClient = -1.0;
    double upPerClient = -1.0;
};
std::optional<Bandwidth> lanBandwidth;

// What went through a connection so far: the closed buckets and the open one.
std::pair<int64_t, int64_t> bytesInAndOut(NetConnection& connection)
{
    const ConnectionStats& open = *connection.getStats();
    return {int64_t(connection.totalStats.bytesIn) + open.bytesIn,
            int64_t(connection.totalStats.bytesOut) + open.bytesOut};
}

void BM_FourPlayerLanWave118(benchmark::State& state)
{
    for (auto _ : state) {
        GameSimulation::Options options;
        options.lines = quietLines();
        options.players = kLanPlayers;
        options.gameType = NetRole::GAME_LAN;
        GameSimulation game(options);
        game.begin();
        LoopbackWorld& world = game.lockstep();
        for (int frame = 0; frame < 3000 && !world.allJoined(); ++frame)
            game.frame();
        // The players spread along the bottom, all firing.
        for (int player = 0; player < kLanPlayers; ++player) {
            world.controls(player).pointerX = -300.0f + 200.0f * float(player);
            world.controls(player).pointerY = -200.0f;
            world.controls(player).bPointerDown = true;
            world.controls(player).bFireButton = true;
        }
        // The opening story skipped, the game taken on to the wave.
        world.asServer([&] {
            if (world.serverRoot()->overlay())
                world.serverRoot()->closeOverlay();
            game.server()->setWave(kWave);
            game.server()->rpcSetState(GameController::STATE_EN_ROUTE, 0.0);
        });
        auto running = [&] {
            GameController* server = game.server();
            return server && server->wave == kWave && server->state == GameController::STATE_WAVE_RUNNING;
        };
        for (int frame = 0; frame < 3000 && !running(); ++frame)
            game.frame();
        if (!running()) {
            state.SkipWithError("the LAN game's wave 118 never ran");
            return;
        }
        std::vector<std::pair<int64_t, int64_t>> before;
        for (auto& client : world.clients)
            before.push_back(bytesInAndOut(*client->connection));
        const int32_t uidBefore = world.server->nextObjectUID;
        const int frames = int(kLanSeconds / LoopbackWorld::kFrame);
        int32_t mostShots = 0;
        for (int frame = 0; frame < frames; ++frame) {
            game.frame();
            mostShots = std::max(mostShots, game.server()->layer(WorldController::LAYER_PLAYER_SHOT)->countChildren());
        }
        state.counters["objects made"] = double(world.server->nextObjectUID - uidBefore);
        state.counters["most player shots"] = double(mostShots);
        Bandwidth bandwidth;
        for (size_t i = 0; i < world.clients.size(); ++i) {
            const auto [in, out] = bytesInAndOut(*world.clients[i]->connection);
            bandwidth.downPerClient = std::max(bandwidth.downPerClient, double(in - before[i].first) / kLanSeconds);
            bandwidth.upPerClient = std::max(bandwidth.upPerClient, double(out - before[i].second) / kLanSeconds);
        }
        state.counters["down B/s"] = bandwidth.downPerClient;
        state.counters["up B/s"] = bandwidth.upPerClient;
        lanBandwidth = bandwidth;
    }
}
BENCHMARK(BM_FourPlayerLanWave118)->Iterations(1)->Unit(benchmark::kSecond);

void printFrames(const WaveRun& run, const char* where)
{
    std::vector<double> work, cpu, draws, binds;
    for (const FrameCost& cost : run.frames) {
        work.push_back(cost.workSeconds * 1e3);
        cpu.push_back(cost.cpuSeconds * 1e3);
        draws.push_back(cost.draws);
        binds.push_back(cost.textureBinds);
    }
    std::printf("wave %d %s, %zu frames: frame time median %.3f ms, 99th percentile %.3f "
                "ms; "
                "this thread's CPU per frame mean %.3f ms, 99th percentile %.3f ms; "
                "draws per frame mean %.1f (max %.0f), texture binds per frame mean %.1f "
                "(max %.0f)\n",
                kWave, where, run.frames.size(), percentile(work, 0.5), percentile(work, 0.99), mean(cpu),
                percentile(cpu, 0.99), mean(draws), percentile(draws, 1.0), mean(binds), percentile(binds, 1.0));
}

// The render thread's CPU, the draws after merging and the pixels shaded,
// as the display run measured them.
void printRenderFigures(const WaveRun& run)
{
    std::vector<double> cpu, issued;
    for (const FrameCost& cost : run.frames) {
        cpu.push_back(cost.cpuSeconds * 1e3);
        issued.push_back(cost.drawsIssued);
    }
    const std::vector<double>& shaded = run.shadedScreens;
    std::printf("wave %d on the display: render thread CPU per frame mean %.3f ms, median %.3f ms; draws per "
                "frame handed to OpenGL mean %.1f (max %.0f); pixels shaded per frame (in %zu frames after) %s\n",
                kWave, mean(cpu), percentile(cpu, 0.5), mean(issued), percentile(issued, 1.0), shaded.size(),
                shaded.empty() ? "not counted (the driver cannot count them)"
                               : (std::to_string(mean(shaded)) + " screens (mean)").c_str());
}

// The frames over the goal one by one, with where their time went, and the
// phases' means over the slow frames beside those over all: whether the slow
// ones come at a period, or with what the screen shows, or from one phase.
void printSlowFrames(const WaveRun& run)
{
    struct Split {
        double work = 0, beforeTick = 0, tick = 0, submit = 0, present = 0, wait = 0, lateness = 0, issued = 0,
               cpu = 0, otherCpu = 0, uploads = 0;
        int frames = 0;
        void add(const FrameCost& cost)
        {
            work += cost.workSeconds * 1e3;
            beforeTick += cost.beforeTickSeconds * 1e3;
            tick += cost.tickSeconds * 1e3;
            submit += cost.submitSeconds * 1e3;
            present += cost.presentSeconds * 1e3;
            wait += cost.waitSeconds * 1e3;
            lateness += cost.latenessSeconds * 1e3;
            issued += cost.drawsIssued;
            cpu += cost.cpuSeconds * 1e3;
            otherCpu += cost.otherThreadsCpuSeconds * 1e3;
            uploads += cost.textureUploads;
            ++frames;
        }
        void print(const char* what) const
        {
            const double n = std::max(frames, 1);
            std::printf("  %s (%d frames), means: work %.3f ms = events and audio %.3f + tick %.3f + submit %.3f + "
                        "present %.3f; then wait %.3f (woke %.3f ms late); CPU %.3f ms in this thread, %.3f ms in "
                        "the driver's threads; %.1f draws issued, %.2f texture uploads\n",
                        what, frames, work / n, beforeTick / n, tick / n, submit / n, present / n, wait / n,
                        lateness / n, cpu / n, otherCpu / n, issued / n, uploads / n);
        }
    };
    Split all, slow;
    std::string slowFrames;
    int previous = -1;
    for (size_t i = 0; i < run.frames.size(); ++i) {
        const FrameCost& cost = run.frames[i];
        all.add(cost);
        if (cost.workSeconds * 1e3 < kFrameGoalMilliseconds)
            continue;
        slow.add(cost);
        char line[200];
        std::snprintf(line, sizeof line,
                      "  frame %zu (+%d): %.2f ms = %.2f + tick %.2f + submit %.2f + present %.2f; CPU %.2f ms here, "
                      "%.2f ms in the driver's threads; %d texture uploads\n",
                      i, previous < 0 ? 0 : int(i) - previous, cost.workSeconds * 1e3, cost.beforeTickSeconds * 1e3,
                      cost.tickSeconds * 1e3, cost.submitSeconds * 1e3, cost.presentSeconds * 1e3,
                      cost.cpuSeconds * 1e3, cost.otherThreadsCpuSeconds * 1e3, cost.textureUploads);
        slowFrames += line;
        previous = int(i);
    }
    std::printf("wave %d on the display, frames over %.0f ms (index, frames since the last one):\n%s", kWave,
                kFrameGoalMilliseconds, slowFrames.c_str());
    all.print("all frames");
    slow.print("frames over the goal");
}

void checkGoals(const bench::Timings&)
{
    double loads[3] = {-1.0, -1.0, -1.0};
    if (getloadavg(loads, 3) > 0)
        std::printf("load average now: %.2f %.2f %.2f\n", loads[0], loads[1], loads[2]);
    if (displayRun) {
        printFrames(*displayRun, "in the program's window and OpenGL device");
        printRenderFigures(*displayRun);
        printSlowFrames(*displayRun);
        std::vector<double> work, cpu;
        for (const FrameCost& cost : displayRun->frames) {
            work.push_back(cost.workSeconds * 1e3);
            cpu.push_back(cost.cpuSeconds * 1e3);
        }
        const double p99 = percentile(work, 0.99);
        const double renderCpu = mean(cpu);
        bench::printTarget("render thread CPU per frame in wave 118 on the display", renderCpu, "ms",
                           "<= " + std::to_string(kRenderCpuBeforeMilliseconds / 2.0),
                           renderCpu <= kRenderCpuBeforeMilliseconds / 2.0);
        bench::printTarget("frame time p99 in wave 118 on the display", p99, "ms", "< 10",
                           p99 < kFrameGoalMilliseconds);
    } else
        std::printf("wave %d on a display: not measured (no display)\n", kWave);
    if (headlessRun)
        printFrames(*headlessRun, "on the headless counting device");
    // The first run of the process, as a fresh program has it.
    const WaveRun* first = displayRun ? &*displayRun : headlessRun ? &*headlessRun : nullptr;
    if (headlessRun) {
        std::vector<double> cpu;
        for (const FrameCost& cost : headlessRun->frames)
            cpu.push_back(cost.cpuSeconds * 1e3);
        const double cpuMean = mean(cpu);
        bench::printTarget("game's own CPU per frame in wave 118 (ticks and render submission)", cpuMean, "ms", "< 0.5",
                           cpuMean < kCpuGoalMilliseconds);
        double mixSeconds = 0.0;
        int32_t mostVoices = 0;
        for (const FrameCost& cost : headlessRun->frames) {
            mixSeconds += cost.mixCpuSeconds;
            mostVoices = std::max(mostVoices, cost.voices);
        }
        const double soundSeconds = double(headlessRun->frames.size()) * kSoundFramesPerFrame / 44100.0;
        const double mixerPercent = 100.0 * mixSeconds / soundSeconds;
        std::printf("wave %d's sound: up to %d voices at once\n", kWave, mostVoices);
        bench::printTarget("mixer's share of a core with the wave's sounds playing", mixerPercent, "%", "< 1",
                           mostVoices > 0 && mixerPercent < kMixerGoalPercent);
    }
    if (lanBandwidth) {
        std::printf("four-player LAN game in wave %d: up to %.0f B/s up per client\n", kWave,
                    lanBandwidth->upPerClient);
        bench::printTarget("four-player LAN wave 118, bytes down per client", lanBandwidth->downPerClient / 1000.0,
                           "kB/s", "< 10", lanBandwidth->downPerClient < kDownGoalBytes);
    }
    if (first) {
        const bench::ProgramRun::Startup& startup = first->startup;
        std::printf("start-up %s: window and device made after %.3f s, first frame after %.3f s, loading done "
                    "after %.3f s\n",
                    first->bOnDisplay ? "in the program's window" : "headless", startup.windowMade, startup.firstFrame,
                    startup.loadingDone);
        if (headlessRun && first != &*headlessRun)
            std::printf("start-up headless (no window system, no OpenGL driver): main menu after %.3f s\n",
                        headlessRun->startup.mainMenu);
        bench::printTarget("start-up to main menu", startup.mainMenu, "s", "< 1",
                           startup.mainMenu < kStartupGoalSeconds);
        std::printf("resident memory in wave %d: peak (VmHWM) %.1f MB\n", kWave, first->peakMegabytes);
        bench::printTarget("private memory at the main menu", startup.privateAtMainMenu, "MB", "< 64",
                           startup.privateAtMainMenu >= 0.0 && startup.privateAtMainMenu < kPrivateAtMenuGoalMegabytes);
        bench::printTarget("private memory in wave 118", first->privateMegabytes, "MB", "< 96",
                           first->privateMegabytes >= 0.0 && first->privateMegabytes < kPrivateInWaveGoalMegabytes);
        bench::printTarget("resident memory in wave 118 (VmRSS)", first->residentMegabytes, "MB", "< 150",
                           first->residentMegabytes >= 0.0 && first->residentMegabytes < kMemoryGoalMegabytes);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runAndCheck(argc, argv, checkGoals);
}
