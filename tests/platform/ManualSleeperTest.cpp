/*
 * Tests ManualSleeper driving a ManualClock. sleepUntil moves the clock's counter to a later
 * deadline and advances the millisecond reading with it, and it leaves both unchanged when the
 * deadline is not later. resolutionNanoseconds is one counter tick expressed in nanoseconds.
 */
#include "platform/ManualSleeper.h"

#include <gtest/gtest.h>

TEST(ManualSleeperTest, ManyShortSleepsKeepTheMillisecondClockInStep)
{
    ManualClock clock(1000000);
    clock.setMilliseconds(777);  // set apart from the counter: the offset stays
    ManualSleeper sleeper(clock);
    for (int frame = 1; frame <= 60; ++frame)
        sleeper.sleepUntil(frame * 16667);
    EXPECT_EQ(clock.counter(), 60 * 16667);
    // 60 × 16667 = 1,000,020 counts at 1,000,000 per second is 1000.02 ms, which adds 1000 to the
    // starting 777.
    EXPECT_EQ(clock.milliseconds(), 777 + 1000);  // 1.00002 s, not 60 rounded-up frames
}

TEST(ManualSleeperTest, ADeadlineThatHasPassedLeavesTheClockAlone)
{
    ManualClock clock(1000);
    clock.setCounter(5000);
    clock.setMilliseconds(42);
    ManualSleeper sleeper(clock);
    for (int64_t deadline : {5000, 4999, -1}) {
        sleeper.sleepUntil(deadline);
        EXPECT_EQ(clock.counter(), 5000);
        EXPECT_EQ(clock.milliseconds(), 42);
    }
}

TEST(ManualSleeperTest, ResolutionIsOneCountRoundedUp)
{
    struct Case {
        int64_t frequency;
        int64_t nanoseconds;
    };
    // The result is rounded up. For example, 1e9 / 3 = 333,333,333.33 becomes 333,333,334, and 1e9
    // / 250 divides exactly to 4,000,000.
    for (const Case& c : {Case{1000000000, 1}, Case{1000000, 1000}, Case{250, 4000000}, Case{3, 333333334}}) {
        ManualClock clock(c.frequency);
        EXPECT_EQ(ManualSleeper(clock).resolutionNanoseconds(), c.nanoseconds) << c.frequency;
    }
}
