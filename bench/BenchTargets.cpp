/*
 * Runs every registered Google Benchmark through a console reporter that also records each run's
 * mean real time, in nanoseconds, by benchmark name. After the table is flushed, runAndCheck
 * passes that map to the caller's goal check. microseconds reads the map by exact name first, then
 * by the first name that continues with a slash.
 */
#include "BenchTargets.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace bench {
namespace {

// Prints the usual console table and keeps each run's time for the goals.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    // No colours: the target lines after the table must start their lines.
    RecordingReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregate rows, errored runs and runs with no iterations are left out; a later run
            // with the same name overwrites an earlier one.
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            // For example, 3.5 in kMillisecond is 3.5e-3 s, which is stored as 3.5e6 ns.
            double seconds = run.GetAdjustedRealTime() * multiplierToSeconds(run.time_unit);
            timings[run.benchmark_name()] = seconds * 1e9;
        }
    }

    Timings timings;

private:
    static double multiplierToSeconds(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond: return 1e-9;
        case benchmark::kMicrosecond: return 1e-6;
        case benchmark::kMillisecond: return 1e-3;
        case benchmark::kSecond: return 1.0;
        }
        return 1e-9;
    }
};

}  // namespace

void printTarget(const std::string& name, double measured, const std::string& unit,
                 const std::string& goal, bool ok)
{
    std::printf("target %s: %.3f %s (goal %s) %s\n", name.c_str(), measured, unit.c_str(),
                goal.c_str(), ok ? "ok" : "MISSED");
}

double microseconds(const Timings& timings, const std::string& name)
{
    if (auto exact = timings.find(name); exact != timings.end())
        return exact->second / 1000.0;
    const std::string withSettings = name + "/";
    // Keys sort so that "BM_X/8" follows "BM_X/", so lower_bound lands on the first run of that
    // name with settings, if there is one.
    auto found = timings.lower_bound(withSettings);
    if (found == timings.end() || !found->first.starts_with(withSettings))
        return -1.0;
    return found->second / 1000.0;
}

int runAndCheck(int argc, char** argv, const std::function<void(const Timings&)>& checkGoals)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    checkGoals(reporter.timings);
    return 0;
}

}  // namespace bench
