#include "platform/MonotonicSleeper.h"

#include "platform/MonotonicClock.h"

#include <errno.h>
#include <time.h>

namespace {

constexpr int64_t kNanosecondsPerSecond = 1000000000;

timespec timespecOf(int64_t nanoseconds)
{
    // The monotonic clock starts near zero at boot: a deadline before that has passed.
    if (nanoseconds < 0)
        nanoseconds = 0;
    return timespec{time_t(nanoseconds / kNanosecondsPerSecond), long(nanoseconds % kNanosecondsPerSecond)};
}

}  // namespace

const Clock& MonotonicSleeper::clock() const
{
    return MonotonicClock::instance();
}

void MonotonicSleeper::sleepUntil(int64_t counterDeadline)
{
    const timespec deadline = timespecOf(counterDeadline);
    // A signal handler cuts the sleep short; the deadline stays where it was.
    // With a valid clock and time there is no other way for the call to fail.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

int64_t MonotonicSleeper::resolutionNanoseconds() const
{
    timespec resolution{};
    clock_getres(CLOCK_MONOTONIC, &resolution);
    return int64_t(resolution.tv_sec) * kNanosecondsPerSecond + resolution.tv_nsec;
}

MonotonicSleeper& MonotonicSleeper::instance()
{
    static MonotonicSleeper sleeper;
    return sleeper;
}
