#pragma once
// Puts the main thread to sleep until a moment on a clock's counter. The frame
// timer sleeps to absolute deadlines, so a wake-up that comes early (a signal,
// say) simply sleeps again towards the same moment. The real sleeper uses the
// system's monotonic clock; tests use a ManualSleeper, which moves a
// ManualClock to the deadline instead of sleeping.

#include "platform/Clock.h"

#include <cstdint>

class Sleeper {
public:
    virtual ~Sleeper() = default;

    // The clock whose counter the deadlines are given on.
    virtual const Clock& clock() const = 0;

    // Returns once clock().counter() has reached the deadline; at once when it
    // has passed already.
    virtual void sleepUntil(int64_t counterDeadline) = 0;

    // The finest step a sleep can land on, in nanoseconds.
    virtual int64_t resolutionNanoseconds() const = 0;
};
