/*
 * Lets tests sleep without waiting by jumping the ManualClock to the deadline.
 */
#include "platform/ManualSleeper.h"

namespace {

// Whole milliseconds in a counter value; wide enough for any 64-bit counter.
int64_t millisecondsIn(int64_t counter, int64_t frequency)
{
    // The 128-bit product keeps counter * 1000 from overflowing; the division truncates.
    return int64_t(static_cast<__int128>(counter) * 1000 / frequency);
}

}  // namespace

void ManualSleeper::sleepUntil(int64_t counterDeadline)
{
    int64_t counter = manualClock.counter();
    if (counterDeadline <= counter)
        return;
    int64_t frequency = manualClock.counterFrequency();
    // At 1 MHz, going from counter 999 to 1001 crosses one whole millisecond (0 to 1), though the
    // span is only 2 ticks.
    int64_t crossed = millisecondsIn(counterDeadline, frequency) - millisecondsIn(counter, frequency);
    manualClock.setCounter(counterDeadline);
    manualClock.setMilliseconds(manualClock.milliseconds() + crossed);
}

int64_t ManualSleeper::resolutionNanoseconds() const
{
    int64_t frequency = manualClock.counterFrequency();
    // Rounds up: a 3 Hz counter gives 333333334 ns.
    return (1000000000 + frequency - 1) / frequency;
}
