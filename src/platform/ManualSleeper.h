#pragma once
// A sleeper that does not sleep: it moves a ManualClock to the deadline, so a
// test runs frames of any length in no time and knows exactly when each wait
// ended.

#include "platform/ManualClock.h"
#include "platform/Sleeper.h"

class ManualSleeper : public Sleeper {
public:
    explicit ManualSleeper(ManualClock& clock) : manualClock(clock) {}

    const Clock& clock() const override { return manualClock; }

    // Moves the counter to the deadline, and the millisecond clock by the whole
    // milliseconds the counter crossed, so that many short sleeps keep the two
    // clocks in step instead of piling up rounding.
    void sleepUntil(int64_t counterDeadline) override;

    // One step of the counter.
    int64_t resolutionNanoseconds() const override;

private:
    ManualClock& manualClock;
};
