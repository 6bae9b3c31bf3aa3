/*
 * Checks both clocks: the monotonic one must count in nanoseconds and keep pace with a real sleep,
 * while the manual one moves only when advanced or set, and keeps milliseconds as 64-bit values.
 */
#include "platform/ManualClock.h"
#include "platform/MonotonicClock.h"

#include <gtest/gtest.h>

#include <time.h>

TEST(MonotonicClockTest, CounterAdvancesInNanosecondsAndMillisecondsFollow)
{
    MonotonicClock clock;
    ASSERT_EQ(clock.counterFrequency(), 1000000000);
    int64_t counterBefore = clock.counter();
    int64_t msBefore = clock.milliseconds();
    timespec pause{0, 20 * 1000 * 1000};
    nanosleep(&pause, nullptr);
    int64_t counterSpan = clock.counter() - counterBefore;
    int64_t msSpan = clock.milliseconds() - msBefore;
    EXPECT_GE(counterSpan, 20 * 1000 * 1000);
    // The upper bounds only catch a wrong unit, since a busy machine may oversleep well past 20
    // ms.
    EXPECT_LT(counterSpan, 2000LL * 1000 * 1000);
    EXPECT_GE(msSpan, 19);
    EXPECT_LT(msSpan, 2000);
}

TEST(ManualClockTest, MovesOnlyWhenTold)
{
    ManualClock clock(1000);
    EXPECT_EQ(clock.counter(), 0);
    clock.advance(1.5);
    EXPECT_EQ(clock.counter(), 1500);
    EXPECT_EQ(clock.milliseconds(), 1500);
    clock.setCounter(7);
    clock.setMilliseconds(0xFFFFFFFFLL);
    // At 1000 counts per second, 0.002 adds 2 to each value: the counter goes from 7 to 9, and the
    // milliseconds from 0xFFFFFFFF to 0x100000001.
    clock.advance(0.002);
    EXPECT_EQ(clock.counter(), 9);
    EXPECT_EQ(clock.milliseconds(), 0x100000001LL);  // past 49.7 days without wrapping
}
