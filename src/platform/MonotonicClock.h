#pragma once
// The system's monotonic clock, read at full resolution as the counter and in
// whole milliseconds as the millisecond clock.

#include "platform/Clock.h"

class MonotonicClock : public Clock {
public:
    int64_t counter() const override;
    int64_t counterFrequency() const override;
    int64_t milliseconds() const override;

    // The process's one real clock.
    static const MonotonicClock& instance();
};
