#pragma once
// A clock that only moves when told to: tests drive the engine's time with it.
// The counter and the millisecond clock are set independently, so a test can
// make one run faster than the other.

#include "platform/Clock.h"

class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t frequency = 1000000) : frequency(frequency) {}

    int64_t counter() const override { return counterValue; }
    int64_t counterFrequency() const override { return frequency; }
    int64_t milliseconds() const override { return millisecondsValue; }

    void setCounter(int64_t value) { counterValue = value; }
    void setMilliseconds(int64_t value) { millisecondsValue = value; }

    // Moves both clocks forward by the same span.
    void advance(double seconds);

private:
    int64_t frequency;
    int64_t counterValue = 0;
    int64_t millisecondsValue = 0;
};
