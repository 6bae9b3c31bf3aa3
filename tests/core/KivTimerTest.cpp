#include "core/KivTimer.h"
#include "core/TimeKeeper.h"
#include "platform/ManualClock.h"
#include "platform/ManualSleeper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Half a step of the test clock: a sleep ends on the count nearest its target.
constexpr double kHalfCount = 0.5e-6;

class KivTimerTest : public ::testing::Test {
protected:
    KivTimerTest() { timer.start(timeKeeper.getTime()); }

    // The frame's own work, before it waits.
    void work(double seconds) { clock.setCounter(clock.counter() + std::llround(seconds * 1e6)); }

    ManualClock clock{1000000};
    ManualSleeper sleeper{clock};
    bool bTickWhilePaused = false;
    TimeKeeper timeKeeper{sleeper, bTickWhilePaused};
    KivTimer timer;
};

}  // namespace

TEST_F(KivTimerTest, WaitsOutTheRestOfThePeriodOnly)
{
    struct Case {
        const char* name;
        double framePeriod;
        double work;
        double lateness;
    };
    const Case cases[] = {
        {"a short frame at 60 Hz sleeps to its end", 1.0 / 60.0, 0.005, 0.0},
        {"a frame that overran by 20 ms does not wait", 1.0 / 60.0, 1.0 / 60.0 + 0.020, 0.020},
        {"a frame that fills its period does not wait", 0.010, 0.010, 0.0},
        {"the start-up period of 1 ms is over before the wait", 0.001, 0.004, 0.003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double frameStart = timer.currentTime;
        timer.framePeriod = c.framePeriod;
        work(c.work);
        double workDone = timeKeeper.getTime();
        timer.wait(timeKeeper);

        EXPECT_NEAR(timer.lateness, c.lateness, kHalfCount);
        EXPECT_EQ(timer.previousTime, frameStart);
        double expectedEnd = c.work < c.framePeriod ? frameStart + c.framePeriod : workDone;
        EXPECT_NEAR(timer.currentTime, expectedEnd, kHalfCount);
        EXPECT_EQ(timer.currentTime, timeKeeper.getTime());
    }
}

TEST_F(KivTimerTest, LostTimeIsNotMadeUp)
{
    timer.framePeriod = 1.0 / 60.0;
    double start = timer.currentTime;

    work(0.050);  // a long frame: the next one counts from its end
    timer.wait(timeKeeper);
    double lateEnd = start + 0.050;
    EXPECT_NEAR(timer.currentTime, lateEnd, kHalfCount);

    work(0.002);
    timer.wait(timeKeeper);
    EXPECT_NEAR(timer.currentTime, lateEnd + 1.0 / 60.0, kHalfCount);
    EXPECT_NEAR(timer.currentTime - timer.previousTime, 1.0 / 60.0, kHalfCount);
    EXPECT_NEAR(timer.lateness, 0.0, kHalfCount);
}

// Clock values restarted ahead of the engine clock (on the physical clock,
// after the game stood paused) put the next target far ahead: the wait still
// ends after a second, and the frame after it is paced as usual.
TEST_F(KivTimerTest, AWaitEndsAfterASecondHoweverFarAheadItsTargetLies)
{
    struct Case {
        const char* name;
        double ahead;
        double waited;
    };
    const Case cases[] = {
        {"half a second ahead is waited out", 0.5, 0.51},
        {"twelve seconds ahead", 12.0, 1.0},
        {"an hour ahead", 3600.0, 1.0},
    };
    timer.framePeriod = 0.01;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        timer.start(timeKeeper.getTime() + c.ahead);
        const double before = timeKeeper.getTime();
        timer.wait(timeKeeper);
        EXPECT_NEAR(timeKeeper.getTime() - before, c.waited, kHalfCount);
        EXPECT_EQ(timer.currentTime, timeKeeper.getTime());

        timer.wait(timeKeeper);
        EXPECT_NEAR(timer.currentTime - timer.previousTime, 0.01, kHalfCount);
    }
}
