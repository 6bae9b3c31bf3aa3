// The game's start-up as a player waits for it: the program's own idle steps
// (the engine, the game-wide object, the loader over the generated archives,
// the start-up screens and the main menu) on the real clock, paced as the
// program paces its frames, on a headless window and a drawing device that
// keeps every texture's pixels as a graphics driver does. Measured from the
// first idle step: the first frame drawn (the loading bar), the loader's last
// step (every resource registered), and the resident memory once the main
// menu is on top (the start-up screens skipped with Escape, as a player may).

#include "BenchEngine.h"
#include "BenchTargets.h"
#include "CountingDevice.h"

#include "app/MyGlobal.h"
#include "engine/ContextManager.h"
#include "engine/GameWideObject.h"
#include "engine/Kiv.h"
#include "engine/PlatformServices.h"
#include "engine/WMhooks.h"
#include "platform/HeadlessWindow.h"
#include "platform/MonotonicSleeper.h"
#include "shell/ContextMainMenu.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kFirstFrameGoalSeconds = 0.25;
constexpr double kLoadingGoalSeconds = 1.0;
constexpr double kMainMenuMemoryGoalMegabytes = 150.0;
// A start-up that has not reached the main menu after this many frames
// (half a minute at the default rate) has gone wrong.
constexpr int kFrameLimit = 3000;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The process's resident memory in megabytes, from the kernel's own count.
double residentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return -1.0;
}

// Counts like the benchmarks' device, keeps the pixels of every texture (a
// driver holds a copy of each) and notes when the first frame is presented.
class StartupDevice : public bench::CountingDevice {
public:
    Handle createTexture(int width, int height) override
    {
        const Handle handle = CountingDevice::createTexture(width, height);
        textures[handle].assign(size_t(std::max(width, 0)) * size_t(std::max(height, 0)), 0u);
        return handle;
    }
    void releaseTexture(Handle texture) override { textures.erase(texture); }
    void present() override
    {
        if (!firstPresent)
            firstPresent = Clock::now();
    }

    std::map<Handle, std::vector<uint32_t>> textures;
    std::optional<Clock::time_point> firstPresent;
};

struct StartupRun {
    double firstFrame = -1.0;
    double loadingDone = -1.0;
    double mainMenu = -1.0;
    double residentAtMainMenu = -1.0;
};

std::vector<StartupRun> runs;

bool isMainMenuOnTop()
{
    Global* global = Global::active();
    ContextManager* stack = global ? global->rootScreen() : nullptr;
    return stack && dynamic_cast<ContextMainMenu*>(stack->topScreen());
}

// One start-up from nothing to the main menu, then the program's close.
std::optional<StartupRun> startUp(std::string& error)
{
    bench::ScratchDataHome dataHome;
    HeadlessWindow window;
    window.useSingleMode(800, 480);
    StartupDevice device;
    PlatformServices platform{window, device, MonotonicSleeper::instance()};
    GameWideObject::setMaker(MyGlobal::make);

    StartupRun run;
    const Clock::time_point start = Clock::now();
    int frames = 0;
    bool bLoaded = false;
    for (; frames < kFrameLimit && !isMainMenuOnTop(); ++frames) {
        // Escape held every other frame skips each start-up screen in turn.
        window.input.setKey(ContextManager::kEscapeKey, bLoaded && frames % 2 == 0);
        if (!WMhooks::doFrame(platform)) {
            error = "the program asked to close during start-up";
            break;
        }
        Global* global = Global::active();
        if (frames == 0 && global) {
            // A returning player: the main menu asks for no name.
            std::memcpy(global->profiles.currentProfile().name, "Bench", sizeof "Bench");
        }
        if (!bLoaded && global && global->pMenuOverlay) {
            bLoaded = true;
            run.loadingDone = secondsSince(start);
        }
    }
    window.input.setKey(ContextManager::kEscapeKey, false);
    if (device.firstPresent)
        run.firstFrame = std::chrono::duration<double>(*device.firstPresent - start).count();
    if (isMainMenuOnTop()) {
        run.mainMenu = secondsSince(start);
        run.residentAtMainMenu = residentMegabytes();
    } else if (error.empty()) {
        error = "the main menu never came to the top in " + std::to_string(frames) + " frames";
    }
    WMhooks::onClose();
    GameWideObject::setMaker(nullptr);
    if (!error.empty())
        return std::nullopt;
    return run;
}

void BM_StartupToMainMenu(benchmark::State& state)
{
    for (auto _ : state) {
        std::string error;
        const std::optional<StartupRun> run = startUp(error);
        if (!run) {
            state.SkipWithError(error.c_str());
            return;
        }
        runs.push_back(*run);
        state.counters["first frame s"] = run->firstFrame;
        state.counters["loading done s"] = run->loadingDone;
        state.counters["main menu MB"] = run->residentAtMainMenu;
    }
}
BENCHMARK(BM_StartupToMainMenu)->Iterations(3)->Unit(benchmark::kMillisecond);

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runAndCheck(argc, argv, [](const bench::Timings&) {
        if (runs.empty())
            return;
        std::vector<double> firstFrames, loadings, memories;
        for (const StartupRun& run : runs) {
            firstFrames.push_back(run.firstFrame);
            loadings.push_back(run.loadingDone);
            memories.push_back(run.residentAtMainMenu);
        }
        const double firstFrame = median(firstFrames);
        const double loading = median(loadings);
        // Memory only grows from one start-up to the next: the largest.
        const double memory = *std::max_element(memories.begin(), memories.end());
        bench::printTarget("start-up to first frame", firstFrame, "s", "< 0.25",
                           firstFrame >= 0.0 && firstFrame < kFirstFrameGoalSeconds);
        bench::printTarget("start-up to loading done", loading, "s", "< 1",
                           loading >= 0.0 && loading < kLoadingGoalSeconds);
        bench::printTarget("resident memory at the main menu", memory, "MB", "< 150",
                           memory >= 0.0 && memory < kMainMenuMemoryGoalMegabytes);
    });
}
