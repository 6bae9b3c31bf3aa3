#pragma once
// Sleeps to deadlines on the system's monotonic clock (the MonotonicClock's
// counter, in nanoseconds).

#include "platform/Sleeper.h"

class MonotonicSleeper : public Sleeper {
public:
    const Clock& clock() const override;
    void sleepUntil(int64_t counterDeadline) override;
    int64_t resolutionNanoseconds() const override;

    // The process's one real sleeper.
    static MonotonicSleeper& instance();
};
