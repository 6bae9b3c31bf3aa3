// The engine clock on the real system clock: what a reading costs, and how
// close to its deadline the frame timer wakes when it paces 60 frames a second.

#include "BenchTargets.h"
#include "core/KivTimer.h"
#include "core/TimeKeeper.h"
#include "platform/MonotonicSleeper.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kFrames = 600;
constexpr double kFramesPerSecond = 60.0;

// The frame, the input hooks and the screens read the engine clock many times a frame.
void BM_TimeKeeperGetTime(benchmark::State& state)
{
    bool bTickWhilePaused = false;
    TimeKeeper timeKeeper(MonotonicSleeper::instance(), bTickWhilePaused);
    for (auto _ : state)
        benchmark::DoNotOptimize(timeKeeper.getTime());
}
BENCHMARK(BM_TimeKeeperGetTime);

// Lateness of every wake-up, in milliseconds, sorted.
std::vector<double> paceFrames()
{
    bool bTickWhilePaused = false;
    TimeKeeper timeKeeper(MonotonicSleeper::instance(), bTickWhilePaused);
    KivTimer timer;
    timer.framePeriod = 1.0 / kFramesPerSecond;
    timer.start(timeKeeper.getTime());
    std::vector<double> lateness;
    for (int frame = 0; frame < kFrames; ++frame) {
        timer.wait(timeKeeper);
        lateness.push_back(timer.lateness * 1000.0);
    }
    std::sort(lateness.begin(), lateness.end());
    return lateness;
}

// The nearest-rank percentile of sorted values.
double percentile(const std::vector<double>& sorted, double fraction)
{
    auto rank = size_t(std::ceil(fraction * double(sorted.size())));
    return sorted[std::max<size_t>(rank, 1) - 1];
}

void checkFramePacing(const bench::Timings&)
{
    std::vector<double> lateness = paceFrames();
    double median = percentile(lateness, 0.5);
    double worstPercent = percentile(lateness, 0.99);
    bench::printTarget("frame wake-up lateness median", median, "ms", "< 0.5", median < 0.5);
    bench::printTarget("frame wake-up lateness 99th percentile", worstPercent, "ms", "< 2", worstPercent < 2.0);
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runAndCheck(argc, argv, checkFramePacing);
}
