#pragma once
// Shared main of the benchmark binaries: runs the Google Benchmark table, then
// checks the area's goals and prints one "target" line per goal.

#include <functional>
#include <map>
#include <string>

namespace bench {

// Mean real time per iteration, in nanoseconds, by benchmark name.
using Timings = std::map<std::string, double>;

// Prints "target <name>: <measured> <unit> (goal <goal>) ok|MISSED".
void printTarget(const std::string& name, double measured, const std::string& unit,
                 const std::string& goal, bool ok);

// The mean time of the benchmark in microseconds, or -1 when it did not run.
// A name given without the run settings that follow a slash finds them too.
double microseconds(const Timings& timings, const std::string& name);

// Runs every registered benchmark, then hands their timings to checkGoals.
// Returns the process exit code (non-zero only when a benchmark failed to run).
int runAndCheck(int argc, char** argv, const std::function<void(const Timings&)>& checkGoals);

}  // namespace bench
