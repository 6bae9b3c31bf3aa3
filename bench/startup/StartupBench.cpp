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

#include "BenchTargets.h"
#include "ProgramRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kFirstFrameGoalSeconds = 0.25;
constexpr double kLoadingGoalSeconds = 1.0;
constexpr double kMainMenuMemoryGoalMegabytes = 150.0;

std::vector<bench::ProgramRun::Startup> runs;
bool bOnDisplay = false;

void BM_StartupToMainMenu(benchmark::State& state)
{
    for (auto _ : state) {
        std::string error;
        bench::ProgramRun program(true);
        const std::optional<bench::ProgramRun::Startup> run = program.startToMainMenu(error);
        bOnDisplay = program.onDisplay();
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
        for (const bench::ProgramRun::Startup& run : runs) {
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
        for (size_t i = 0; i < runs.size(); ++i)
            std::printf("start-up %zu: window and device made after %.3f s, first frame after %.3f s, loading done "
                        "after %.3f s, main menu after %.3f s (%.3f s after the window)\n",
                        i + 1, runs[i].windowMade, runs[i].firstFrame, runs[i].loadingDone, runs[i].mainMenu,
                        runs[i].mainMenu - runs[i].windowMade);
        bench::printTarget("start-up to first frame", firstFrame, "s", "< 0.25",
                           firstFrame >= 0.0 && firstFrame < kFirstFrameGoalSeconds);
        bench::printTarget("start-up to loading done", loading, "s", "< 1",
                           loading >= 0.0 && loading < kLoadingGoalSeconds);
        bench::printTarget("resident memory at the main menu", memory, "MB", "< 150",
                           memory >= 0.0 && memory < kMainMenuMemoryGoalMegabytes);
    });
}
