/*
 * Reads CLOCK_MONOTONIC through clock_gettime, as a nanosecond counter at a fixed 1 GHz and as
 * whole milliseconds truncated from it.
 */
#include "platform/MonotonicClock.h"

#include <time.h>

namespace {

int64_t nanosecondsOf(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

}  // namespace

int64_t MonotonicClock::counter() const
{
    return nanosecondsOf(CLOCK_MONOTONIC);
}

int64_t MonotonicClock::counterFrequency() const
{
    return 1000000000;
}

int64_t MonotonicClock::milliseconds() const
{
    return nanosecondsOf(CLOCK_MONOTONIC) / 1000000;
}

const MonotonicClock& MonotonicClock::instance()
{
    // A function-local static, built on the first call.
    static const MonotonicClock clock;
    return clock;
}
