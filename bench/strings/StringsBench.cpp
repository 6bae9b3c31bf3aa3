// The wide formatter against the C library's narrow snprintf on the texts the
// game builds every frame: score lines, plain numbers, percentages and names.
#include "BenchTargets.h"

#include "core/FormatString.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// formatString passes when it takes at most three times as long as snprintf on the same
// conversion.
constexpr double kGoalRatio = 3.0;

// The same conversion as both sides spell it.
struct FormatPair {
    // Used only to label the printed target line.
    const char* name;
    std::u16string_view wide;
    const char* narrow;
};

const FormatPair kScore = {"score", u"Score: %08d", "Score: %08d"};
const FormatPair kInteger = {"%d", u"%d", "%d"};
// The doubled percent sign prints one literal %, after two decimals.
const FormatPair kPercentage = {"%.2lf", u"%.2lf%%", "%.2lf%%"};
const FormatPair kName = {"%s", u"%s", "%s"};

// Both sides format the same 23-character name.
const std::u16string kWideName = u"Player With A Long Name";
const char kNarrowName[] = "Player With A Long Name";

// Hides a constant from the compiler, which would otherwise turn a snprintf with
// a constant format and text into a plain copy.
template <class T>
T opaque(T value)
{
    // The compiler must assume the value may have been changed here, so it cannot fold later calls
    // that use it.
    benchmark::DoNotOptimize(value);
    return value;
}

void BM_FormatString_score(benchmark::State& state)
{
    int score = 0;
    for (auto _ : state) {
        // score++ gives each iteration a different number, so no result can be reused.
        std::u16string text = formatString(kScore.wide, score++);
        benchmark::DoNotOptimize(text);
    }
}

void BM_Snprintf_score(benchmark::State& state)
{
    int score = 0;
    char text[64];
    // The format goes through opaque, so snprintf sees a format it cannot inspect at compile time.
    const char* format = opaque(kScore.narrow);
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(text, sizeof text, format, score++));
        benchmark::DoNotOptimize(text);
    }
}

void BM_FormatString_integer(benchmark::State& state)
{
    // It starts negative, so the minus sign is formatted until the value climbs past zero.
    int value = -123456;
    for (auto _ : state) {
        std::u16string text = formatString(kInteger.wide, value++);
        benchmark::DoNotOptimize(text);
    }
}

void BM_Snprintf_integer(benchmark::State& state)
{
    int value = -123456;
    char text[64];
    const char* format = opaque(kInteger.narrow);
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(text, sizeof text, format, value++));
        benchmark::DoNotOptimize(text);
    }
}

void BM_FormatString_percentage(benchmark::State& state)
{
    double value = 12.345;
    for (auto _ : state) {
        std::u16string text = formatString(kPercentage.wide, value);
        // The value advances outside the timed call in the same way on both sides, so the two
        // loops do matching extra work.
        value += 0.125;
        benchmark::DoNotOptimize(text);
    }
}

void BM_Snprintf_percentage(benchmark::State& state)
{
    double value = 12.345;
    char text[64];
    const char* format = opaque(kPercentage.narrow);
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(text, sizeof text, format, value));
        value += 0.125;
        benchmark::DoNotOptimize(text);
    }
}

void BM_FormatString_name(benchmark::State& state)
{
    for (auto _ : state) {
        std::u16string text = formatString(kName.wide, kWideName);
        benchmark::DoNotOptimize(text);
    }
}

void BM_Snprintf_name(benchmark::State& state)
{
    char text[64];
    const char* format = opaque(kName.narrow);
    // The explicit type makes the array decay to a pointer, since opaque takes its argument by
    // value.
    const char* name = opaque<const char*>(kNarrowName);
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(text, sizeof text, format, name));
        benchmark::DoNotOptimize(text);
    }
}

// Each wide benchmark is registered next to its snprintf twin.
BENCHMARK(BM_FormatString_score);
BENCHMARK(BM_Snprintf_score);
BENCHMARK(BM_FormatString_integer);
BENCHMARK(BM_Snprintf_integer);
BENCHMARK(BM_FormatString_percentage);
BENCHMARK(BM_Snprintf_percentage);
BENCHMARK(BM_FormatString_name);
BENCHMARK(BM_Snprintf_name);

void checkRatio(const bench::Timings& timings, const FormatPair& pair, const std::string& suffix)
{
    auto ours = timings.find("BM_FormatString_" + suffix);
    auto theirs = timings.find("BM_Snprintf_" + suffix);
    if (ours == timings.end() || theirs == timings.end())
        return;  // filtered out of this run
    // This compares time per iteration. For example, 90 ns against 30 ns gives 3.0, which still
    // passes because the test is <=.
    double ratio = ours->second / theirs->second;
    bench::printTarget(std::string("format ") + pair.name + " vs snprintf", ratio, "x", "<= 3",
                       ratio <= kGoalRatio);
}

}  // namespace

int main(int argc, char** argv)
{
    // Each pair is checked on its own. A pair filtered out of the run prints nothing.
    return bench::runAndCheck(argc, argv, [](const bench::Timings& timings) {
        checkRatio(timings, kScore, "score");
        checkRatio(timings, kInteger, "integer");
        checkRatio(timings, kPercentage, "percentage");
        checkRatio(timings, kName, "name");
    });
}
