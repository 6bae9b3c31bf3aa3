// The game's start-up as a player waits for it: the program's own idle steps
// (the engine, the game-wide object, the loader over the generated archives,
// the start-up screens and the main menu) on the real clock, paced as the
// program paces its frames. With a display, in the program's own window and
// OpenGL device, made first as the program makes them; without one, on a
// headless window and a drawing device that keeps every texture's pixels as
// a graphics driver does. Measured from the start (before the window): the
// first frame drawn (the loading bar), the loader's last step (every resource
// registered), and the resident memory once the main menu is on top (each
// start-up screen skipped as soon as it shows, as a player may).

#include "BenchEngine.h"
#include "BenchTargets.h"
#include "CountingDevice.h"

#include "app/MyGlobal.h"
#include "engine/ContextManager.h"
#include "engine/GameWideObject.h"
#include "engine/Kiv.h"
#include "engine/PlatformServices.h"
#include "engine/WMhooks.h"
#include "core/KivCore.h"
#include "platform/GlGraphicsBackend.h"
#include "platform/HeadlessWindow.h"
#include "platform/MonotonicSleeper.h"
#include "platform/SdlWindow.h"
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

// Counts like the benchmarks' device and keeps the pixels of every texture,
// as a graphics driver holds a copy of each.
class HeadlessDevice : public bench::CountingDevice {
public:
    Handle createTexture(int width, int height) override
    {
        const Handle handle = CountingDevice::createTexture(width, height);
        textures[handle].assign(size_t(std::max(width, 0)) * size_t(std::max(height, 0)), 0u);
        return handle;
    }
    void releaseTexture(Handle texture) override { textures.erase(texture); }

    std::map<Handle, std::vector<uint32_t>> textures;
};

// The program's window and device where there is a display, else headless ones.
struct Screen {
    std::unique_ptr<SdlWindow> sdlWindow;
    std::unique_ptr<GlGraphicsBackend> glDevice;
    HeadlessWindow headlessWindow;
    HeadlessDevice headlessDevice;

    bool open(std::string& error)
    {
        if (!std::getenv("DISPLAY")) {
            headlessWindow.useSingleMode(800, 480);
            return true;
        }
        sdlWindow = SdlWindow::create("Pellorine QTRS", error);
        if (sdlWindow)
            glDevice = GlGraphicsBackend::create(sdlWindow->handle(), error);
        if (!glDevice)
            return false;
        sdlWindow->showAtStart();
        return true;
    }
    Window& window() { return sdlWindow ? static_cast<Window&>(*sdlWindow) : headlessWindow; }
    GraphicsBackend& device() { return glDevice ? static_cast<GraphicsBackend&>(*glDevice) : headlessDevice; }
};

struct StartupRun {
    double windowMade = -1.0;
    double firstFrame = -1.0;
    double loadingDone = -1.0;
    double mainMenu = -1.0;
    double residentAtMainMenu = -1.0;
};

std::vector<StartupRun> runs;
bool bOnDisplay = false;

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
    StartupRun run;
    const Clock::time_point start = Clock::now();
    Screen screen;
    if (!screen.open(error))
        return std::nullopt;
    bOnDisplay = screen.sdlWindow != nullptr;
    run.windowMade = secondsSince(start);
    PlatformServices platform{screen.window(), screen.device(), MonotonicSleeper::instance()};
    GameWideObject::setMaker(MyGlobal::make);

    int frames = 0;
    bool bLoaded = false;
    bool bClosed = false;
    for (; frames < kFrameLimit && !isMainMenuOnTop() && !bClosed; ++frames) {
        for (const WindowEvent& event : screen.window().pollEvents())
            bClosed = bClosed || !WMhooks::handleEvent(event);
        if (!WMhooks::doFrame(platform)) {
            error = "the program asked to close during start-up";
            break;
        }
        // The idle step that makes the engine runs its first frame too.
        if (run.firstFrame < 0.0 && kivCore && kivCore->frameCounter > 0)
            run.firstFrame = secondsSince(start);
        Global* global = Global::active();
        if (frames == 0 && global) {
            // A returning player: the main menu asks for no name.
            std::memcpy(global->profiles.currentProfile().name, "Bench", sizeof "Bench");
        }
        if (!bLoaded && global && global->pMenuOverlay) {
            bLoaded = true;
            run.loadingDone = secondsSince(start);
        }
        // Each start-up screen is skipped as soon as it is on top.
        if (bLoaded && !isMainMenuOnTop())
            if (Context* top = global->rootScreen()->topScreen())
                top->bFinished = true;
    }
    if (bClosed && error.empty())
        error = "the window was closed during start-up";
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
        std::vector<double> windows, firstFrames, loadings, memories;
        for (const StartupRun& run : runs) {
            windows.push_back(run.windowMade);
            firstFrames.push_back(run.firstFrame);
            loadings.push_back(run.loadingDone);
            memories.push_back(run.residentAtMainMenu);
        }
        const double firstFrame = median(firstFrames);
        const double loading = median(loadings);
        // The first start-up's, as a fresh process has it: later ones in
        // the same process keep what the allocator and the driver held on to.
        const double memory = memories.front();
        std::printf("start-up %s\n", bOnDisplay ? "in the program's window and OpenGL device"
                                                 : "on a headless window and device (no display)");
        std::printf("window and device made after %.3f s\n", median(windows));
        bench::printTarget("start-up to first frame", firstFrame, "s", "< 0.25",
                           firstFrame >= 0.0 && firstFrame < kFirstFrameGoalSeconds);
        bench::printTarget("start-up to loading done", loading, "s", "< 1",
                           loading >= 0.0 && loading < kLoadingGoalSeconds);
        bench::printTarget("resident memory at the main menu", memory, "MB", "< 150",
                           memory >= 0.0 && memory < kMainMenuMemoryGoalMegabytes);
    });
}
