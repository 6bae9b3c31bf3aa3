#include "core/TimeKeeper.h"

#include "core/EngineMode.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "platform/Sleeper.h"

#include <algorithm>
#include <climits>
#include <cmath>

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(TimeKeeper, TimeKeeper)

namespace {

// Calibration is due on the first reading this long after start-up.
constexpr double kCalibrationDelay = 5.0;
// The counter is corrected when it runs this much faster or slower than the
// millisecond clock.
constexpr double kGreatestDrift = 0.02;

// Sleeps to a deadline accept any length: the log's coarsest timer period
// says "no limit" in the largest number it can hold.
constexpr int kCoarsestTimerPeriodMs = INT_MAX;

// The whole milliseconds a sleep can resolve, rounded up: what the log's
// timer-granularity lines report on a system without multimedia timers.
int finestTimerPeriodMs(int64_t resolutionNanoseconds)
{
    return int((resolutionNanoseconds + 999999) / 1000000);
}

}  // namespace

TimeKeeper::TimeKeeper(Sleeper& sleeper, const bool& bTickWhilePaused)
    : sleeper(sleeper), clock(sleeper.clock()), bTickWhilePaused(bTickWhilePaused)
{
    KIV_LOG(u"Starting...");
    int finestPeriod = finestTimerPeriodMs(sleeper.resolutionNanoseconds());
    KIV_LOG(u"Multimedia timer granularity: wPeriodMin=%d", finestPeriod);
    KIV_LOG(u"Multimedia timer granularity: wPeriodMax=%d", kCoarsestTimerPeriodMs);
    KIV_LOG(u"Using a timer granularity of %d ms.", std::clamp(1, finestPeriod, kCoarsestTimerPeriodMs));

    counterFrequency = clock.counterFrequency();
    KIV_ASSERT(counterFrequency > 0);
    secondsPerCount = 1.0 / double(counterFrequency);
    KIV_LOG(u"Created high performance counter, %I64d Hz.", counterFrequency);
    // Both origins from one moment, so that calibration compares equal spans.
    counterOrigin = clock.counter();
    absoluteTimeOrigin = millisecondClockSeconds();

    sleep(0.001);
    double expectedWakeUp = getTime() + 0.001;
    sleep(0.001);
    KIV_LOG(u"sleep() accuracy: %.3lf ms.", (getTime() - expectedWakeUp) * 1000.0);

    KIV_LOG(u"absoluteTimeOrigin: %.6lf.", absoluteTimeOrigin);
    KIV_LOG(u"Started.");
}

double TimeKeeper::getPhysicalTime()
{
    int64_t counter = clock.counter();
    double seconds = secondsSinceOrigin(counter);
    if (seconds > kCalibrationDelay && !bCalibrated)
        calibrate(counter, seconds);
    return notBeforeLastReading(seconds);
}

double TimeKeeper::getTime()
{
    double physicalTime = getPhysicalTime();
    // While time is taken out the engine clock stands where it stopped, so it
    // neither runs on nor jumps back when the span ends.
    return (bDiscarding ? discardStart : physicalTime) - discardedTime;
}

void TimeKeeper::sleep(double seconds)
{
    sleeper.sleepUntil(clock.counter() + std::llround(seconds / secondsPerCount));
}

void TimeKeeper::onKIVmodeChange(int oldMode, int newMode)
{
    (void)oldMode;
    // Deciding by the mode reached rather than by the step keeps every span
    // closed exactly once, even when the flag changed while the window was away.
    bool bTimeRuns = newMode == MODE_OK || (newMode == MODE_PAUSED && bTickWhilePaused);
    if (!bTimeRuns && !bDiscarding) {
        discardStart = getPhysicalTime();
        bDiscarding = true;
        KIV_LOG(u"Starting to discard time at %.3lf.", discardStart);
    } else if (bTimeRuns && bDiscarding) {
        discardedTime += getPhysicalTime() - discardStart;
        bDiscarding = false;
        KIV_LOG(u"Discarded time is now %.3lf.", discardedTime);
    }
}

double TimeKeeper::millisecondClockSeconds() const
{
    return double(clock.milliseconds()) / 1000.0;
}

double TimeKeeper::secondsSinceOrigin(int64_t counter) const
{
    return double(counter - counterOrigin) * secondsPerCount;
}

void TimeKeeper::calibrate(int64_t counter, double counterSeconds)
{
    // The lines belong to the reading that set the calibration off.
    auto log = [](const std::u16string& message) { Logger::logFrom(u"TimeKeeper::getPhysicalTime", message); };
    log(u"Calibrating timerPeriod...");
    double absoluteSeconds = millisecondClockSeconds() - absoluteTimeOrigin;
    log(formatString(u"getAbsoluteTime() delta: %.9lf", absoluteSeconds));
    log(formatString(u"QueryPerformanceCounter() delta: %.9lf", counterSeconds));
    double drift = (counterSeconds - absoluteSeconds) / absoluteSeconds;
    log(formatString(u"QueryPerformanceCounter() drift: %.9lf%%", drift * 100.0));
    // A millisecond clock that has not moved forward gives no rate to follow.
    if (absoluteSeconds > 0.0 && std::abs(drift) > kGreatestDrift) {
        log(u"WARNING: Skew is too great. Calibrating...");
        // Moving the origin keeps the clock continuous at this reading; scaling
        // the period makes it follow the millisecond clock from now on.
        auto countDrift = int64_t(drift * counterSeconds * double(counterFrequency));
        log(formatString(u"HPCdrift: %I64d", countDrift));
        double scale = absoluteSeconds / counterSeconds;
        log(formatString(u"Period scaling factor: %.6lf", scale));
        counterOrigin -= countDrift;
        secondsPerCount *= scale;
        log(formatString(u"QueryPerformanceCounter() delta (after adjustment): %.9lf",
                         secondsSinceOrigin(counter)));
    }
    bCalibrated = true;
}

double TimeKeeper::notBeforeLastReading(double physicalTime)
{
    // Calibration cuts a fraction of a count when it moves the origin.
    physicalTime = std::max(physicalTime, lastPhysicalTime);
    lastPhysicalTime = physicalTime;
    return physicalTime;
}
