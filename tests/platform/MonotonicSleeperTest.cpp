/*
 * Tests the process-wide MonotonicSleeper on its real clock. A sleep must end no earlier than its
 * deadline and less than a second after it. Deadlines already past, zero or negative must return
 * at once. A stream of SIGALRM interruptions must not end a sleep early. RepeatingAlarm installs a
 * counting handler and a repeating timer for its lifetime, and its destructor undoes both.
 */
#include "platform/MonotonicSleeper.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/time.h>

namespace {

constexpr int64_t kMillisecond = 1000000;

// Written from a signal handler, so it is volatile sig_atomic_t. The signal test resets it before
// use.
volatile sig_atomic_t alarmsCaught = 0;

void countAlarm(int)
{
    alarmsCaught = alarmsCaught + 1;
}

// Interrupts the thread with SIGALRM every few milliseconds while it lives,
// without asking the system to restart interrupted calls.
class RepeatingAlarm {
public:
    explicit RepeatingAlarm(int64_t periodNanoseconds)
    {
        struct sigaction action {};
        action.sa_handler = countAlarm;
        sigemptyset(&action.sa_mask);
        // Saves the previous action, so the destructor can put it back.
        sigaction(SIGALRM, &action, &previousAction);
        long microseconds = long(periodNanoseconds / 1000);
        // The first expiry and the interval are both set to the period. Only the microsecond field
        // is used, so the period must stay below one second. For example, 2 ms gives 2000 µs.
        itimerval timer{{0, microseconds}, {0, microseconds}};
        setitimer(ITIMER_REAL, &timer, nullptr);
    }
    ~RepeatingAlarm()
    {
        itimerval off{};
        // The timer is disarmed before the old action returns, so no late alarm reaches that
        // action. For SIGALRM the default action ends the process.
        setitimer(ITIMER_REAL, &off, nullptr);
        sigaction(SIGALRM, &previousAction, nullptr);
    }

private:
    struct sigaction previousAction {};
};

}  // namespace

TEST(MonotonicSleeperTest, WakesAtTheDeadlineNotBefore)
{
    MonotonicSleeper& sleeper = MonotonicSleeper::instance();
    // A frequency of 1e9 makes each counter unit a nanosecond, so kMillisecond counts are true
    // milliseconds.
    ASSERT_EQ(sleeper.clock().counterFrequency(), 1000000000);
    int64_t deadline = sleeper.clock().counter() + 20 * kMillisecond;
    sleeper.sleepUntil(deadline);
    int64_t wokeAt = sleeper.clock().counter();
    EXPECT_GE(wokeAt, deadline);
    EXPECT_LT(wokeAt, deadline + 1000 * kMillisecond);  // a loaded machine is slow, not this slow
}

TEST(MonotonicSleeperTest, ADeadlineThatHasPassedReturnsAtOnce)
{
    MonotonicSleeper& sleeper = MonotonicSleeper::instance();
    for (int64_t deadline : {sleeper.clock().counter() - 1000 * kMillisecond, int64_t(0), int64_t(-5)}) {
        int64_t before = sleeper.clock().counter();
        sleeper.sleepUntil(deadline);
        EXPECT_LT(sleeper.clock().counter() - before, 100 * kMillisecond) << deadline;
    }
}

TEST(MonotonicSleeperTest, SignalsDoNotCutTheSleepShort)
{
    MonotonicSleeper& sleeper = MonotonicSleeper::instance();
    alarmsCaught = 0;
    int64_t deadline;
    {
        // The alarm lives only inside this block, so the timer is off before the checks run.
        RepeatingAlarm alarm(2 * kMillisecond);
        deadline = sleeper.clock().counter() + 30 * kMillisecond;
        sleeper.sleepUntil(deadline);
    }
    EXPECT_GE(sleeper.clock().counter(), deadline);
    // A non-zero count proves the sleep really was interrupted, so the test covered the signal
    // path.
    EXPECT_GT(alarmsCaught, 0) << "no signal came during the sleep";
}
