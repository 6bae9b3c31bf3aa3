/*
 * Drives TimeKeeper with a ManualClock, a millisecond clock plus a counter of chosen frequency,
 * and a ManualSleeper that advances it, so every reading is exact. The tests cover the start-up
 * log, the calibration that compares the counter with the millisecond clock once both pass five
 * seconds and rescales the counter only past a two percent drift, and time that never runs
 * backwards. They also cover sleeps in corrected seconds, a millisecond clock beyond 32 bits, and
 * the discarding of time spent outside the running mode. CapturedLog gathers the TimeKeeper lines
 * logged while it lives. elapse moves both clocks together.
 */
#include "core/EngineMode.h"
#include "core/Logger.h"
#include "core/TimeKeeper.h"
#include "core/Utf8.h"
#include "platform/ManualClock.h"
#include "platform/ManualSleeper.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Counter frequency of the default clock, one count per microsecond.
constexpr int64_t kMegahertz = 1000000;

// The log of one test in a file of its own. Lines come back without their
// time prefix, and only those of the time keeper.
class CapturedLog {
public:
    std::vector<std::string> timeKeeperLines() const
    {
        std::vector<std::string> lines;
        for (const std::string& text : logTexts(path))
            if (text.starts_with("TimeKeeper::"))
                lines.push_back(text);
        return lines;
    }

private:
    TemporaryFolder folder;
    std::filesystem::path path = folder.path() / "TimeKeeperTest.log";
    // Declared after folder and path so that both exist before the logger opens the file. Members
    // initialise in declaration order.
    Logger logger{path.u16string()};
};

// Lets real time pass: the millisecond clock follows it, the counter runs at
// counterRate times its speed.
void elapse(ManualClock& clock, double seconds, double counterRate = 1.0)
{
    // For example, 4.8 s at rate 1.03 on a 1 MHz counter adds 4944000 counts, while the
    // millisecond clock below adds 4800.
    clock.setCounter(clock.counter() + std::llround(seconds * counterRate * double(clock.counterFrequency())));
    clock.setMilliseconds(clock.milliseconds() + std::llround(seconds * 1000.0));
}

// Start-up sleeps twice for a millisecond on the manual clock.
constexpr double kStartUpSeconds = 0.002;

// bTickWhilePaused is a member so that it outlives the TimeKeeper that is handed it. The mode test
// changes such a flag after construction and expects TimeKeeper to see the new value.
class TimeKeeperTest : public ::testing::Test {
protected:
    ManualClock clock{kMegahertz};
    ManualSleeper sleeper{clock};
    bool bTickWhilePaused = false;
};

}  // namespace

// The origin line shows the millisecond clock in seconds: 123456789 ms reads as 123456.789000. The
// counter value is set as well, but no line prints it.
TEST_F(TimeKeeperTest, StartUpLogsTheClockItUses)
{
    struct Case {
        int64_t frequency;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {kMegahertz,
         {"TimeKeeper::TimeKeeper(): Starting...",
          "TimeKeeper::TimeKeeper(): Multimedia timer granularity: wPeriodMin=1",
          "TimeKeeper::TimeKeeper(): Multimedia timer granularity: wPeriodMax=2147483647",
          "TimeKeeper::TimeKeeper(): Using a timer granularity of 1 ms.",
          "TimeKeeper::TimeKeeper(): Created high performance counter, 1000000 Hz.",
          "TimeKeeper::TimeKeeper(): sleep() accuracy: 0.000 ms.",
          "TimeKeeper::TimeKeeper(): absoluteTimeOrigin: 123456.789000.",
          "TimeKeeper::TimeKeeper(): Started."}},
        // A counter of 4 ms steps cannot sleep for 1 ms: the nearest step is no sleep at all.
        {250,
         {"TimeKeeper::TimeKeeper(): Starting...",
          "TimeKeeper::TimeKeeper(): Multimedia timer granularity: wPeriodMin=4",
          "TimeKeeper::TimeKeeper(): Multimedia timer granularity: wPeriodMax=2147483647",
          "TimeKeeper::TimeKeeper(): Using a timer granularity of 4 ms.",
          "TimeKeeper::TimeKeeper(): Created high performance counter, 250 Hz.",
          "TimeKeeper::TimeKeeper(): sleep() accuracy: -1.000 ms.",
          "TimeKeeper::TimeKeeper(): absoluteTimeOrigin: 123456.789000.",
          "TimeKeeper::TimeKeeper(): Started."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        ManualClock coarseClock(c.frequency);
        coarseClock.setCounter(987654321);
        coarseClock.setMilliseconds(123456789);
        ManualSleeper coarseSleeper(coarseClock);
        CapturedLog log;
        // The log is created before the TimeKeeper, so the constructor's lines are captured. Later
        // tests create it afterwards to leave them out.
        TimeKeeper timeKeeper(coarseSleeper, bTickWhilePaused);
        EXPECT_EQ(log.timeKeeperLines(), c.expected);
    }
}

// At 4.8 s of real time a 3 % fast counter reads 4.944 s and a slow one 4.656 s, both under five,
// so no calibration yet. At 5.3 s they read 5.459 and 5.141, both past five. After that, ten real
// seconds read as 10.0 when corrected, but as 10.1 for the uncorrected 1 % case.
TEST_F(TimeKeeperTest, CalibrationCorrectsOnlyADriftAboveTwoPercent)
{
    struct Case {
        const char* name;
        double counterRate;
        bool bCorrected;
    };
    const Case cases[] = {
        {"3 % fast", 1.03, true},
        {"3 % slow", 0.97, true},
        {"1 % fast", 1.01, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock driftingClock(kMegahertz);
        ManualSleeper driftingSleeper(driftingClock);
        TimeKeeper timeKeeper(driftingSleeper, bTickWhilePaused);

        elapse(driftingClock, 4.8, c.counterRate);  // under 5 s by either clock
        timeKeeper.getPhysicalTime();
        EXPECT_FALSE(timeKeeper.bCalibrated);
        elapse(driftingClock, 0.5, c.counterRate);  // past 5 s by either clock
        double calibratedAt = timeKeeper.getPhysicalTime();
        EXPECT_TRUE(timeKeeper.bCalibrated);

        elapse(driftingClock, 10.0, c.counterRate);
        double expected = c.bCorrected ? 10.0 : 10.0 * c.counterRate;
        EXPECT_NEAR(timeKeeper.getPhysicalTime() - calibratedAt, expected, 2e-3);
    }
}

// A counter at 5150000 on 1 MHz is 5.15 s against 5.000 s by milliseconds, a 3 % drift, so the
// scaling factor is 5 / 5.15 = 0.970874. At 5050000 the drift is 1 % and the log stops after the
// drift line.
TEST_F(TimeKeeperTest, CalibrationLogsWhatItMeasuredAndChanged)
{
    struct Case {
        int64_t counter;
        std::vector<std::string> expected;
    };
    const std::string prefix = "TimeKeeper::getPhysicalTime(): ";
    const Case cases[] = {
        {5150000,
         {prefix + "Calibrating timerPeriod...", prefix + "getAbsoluteTime() delta: 5.000000000",
          prefix + "QueryPerformanceCounter() delta: 5.150000000",
          prefix + "QueryPerformanceCounter() drift: 3.000000000%",
          prefix + "WARNING: Skew is too great. Calibrating...", prefix + "HPCdrift: 154499",
          prefix + "Period scaling factor: 0.970874",
          // Truncating the count drift moves the clock back by a count: the reading holds it.
          prefix + "QueryPerformanceCounter() delta (after adjustment): 5.149999029"}},
        {5050000,
         {prefix + "Calibrating timerPeriod...", prefix + "getAbsoluteTime() delta: 5.000000000",
          prefix + "QueryPerformanceCounter() delta: 5.050000000",
          prefix + "QueryPerformanceCounter() drift: 1.000000000%"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        ManualClock driftingClock(kMegahertz);
        ManualSleeper driftingSleeper(driftingClock);
        TimeKeeper timeKeeper(driftingSleeper, bTickWhilePaused);
        // Created after the TimeKeeper, so only the calibration lines show up and none of the
        // start-up lines.
        CapturedLog log;
        driftingClock.setCounter(c.counter);
        driftingClock.setMilliseconds(5000);
        timeKeeper.getPhysicalTime();
        EXPECT_EQ(log.timeKeeperLines(), c.expected);
    }
}

// With a 1000 Hz counter the millisecond clock is set to counts * 5000 / 5150 in integer
// arithmetic. For example, 4990 counts give 4844 ms, 5150 give exactly 5000 and trigger
// calibration, and 5151 still give 5000. The same count is read twice so that a reading straight
// after the correction is compared with the one that made it.
TEST_F(TimeKeeperTest, TimeNeverRunsBackwardsAcrossACalibrationThatSlowsIt)
{
    // A coarse counter: moving the origin by whole counts cuts most of a count.
    ManualClock coarseClock(1000);
    ManualSleeper coarseSleeper(coarseClock);
    TimeKeeper timeKeeper(coarseSleeper, bTickWhilePaused);
    // The counter runs 3 % fast; the reading at 5150 counts calibrates.
    double previous = 0.0;
    for (int64_t counter : {4990, 5150, 5150, 5151, 5152}) {
        coarseClock.setCounter(counter);
        coarseClock.setMilliseconds(counter * 5000 / 5150);
        double now = timeKeeper.getTime();
        EXPECT_GE(now, previous) << "at count " << counter;
        previous = now;
    }
    EXPECT_TRUE(timeKeeper.bCalibrated);
    // The counter ran fast, so the corrected period is shorter than the nominal 1/1000 s.
    EXPECT_LT(timeKeeper.secondsPerCount, 0.001);
}

// The counter runs 3 % fast. A sleep of 1.0 must advance getTime by one corrected second, not by
// 1.03 counter seconds.
TEST_F(TimeKeeperTest, SleepsSpansOfCorrectedTime)
{
    TimeKeeper timeKeeper(sleeper, bTickWhilePaused);
    elapse(clock, 5.5, 1.03);
    timeKeeper.getPhysicalTime();
    ASSERT_TRUE(timeKeeper.bCalibrated);

    double before = timeKeeper.getTime();
    timeKeeper.sleep(1.0);
    EXPECT_NEAR(timeKeeper.getTime() - before, 1.0, 1e-5);
}

// Six seconds later the millisecond clock has passed 2^32. The calibration still sees a delta of
// 6.002 s, start-up included, and finds no skew.
TEST_F(TimeKeeperTest, MillisecondClockPastThirtyTwoBitsDoesNotUpsetCalibration)
{
    CapturedLog log;
    clock.setMilliseconds(0xFFFFFFFFLL - 1000);  // 49.7 days of uptime, a second before a 32-bit clock wraps
    TimeKeeper timeKeeper(sleeper, bTickWhilePaused);
    elapse(clock, 6.0);
    EXPECT_NEAR(timeKeeper.getPhysicalTime(), kStartUpSeconds + 6.0, 1e-9);
    std::vector<std::string> lines = log.timeKeeperLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "TimeKeeper::getPhysicalTime(): getAbsoluteTime() delta: 6.002000000"),
              lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "TimeKeeper::getPhysicalTime(): WARNING: Skew is too great. Calibrating..."),
              lines.end());
}

// The flag as it stands when a non-running mode is entered decides whether that stretch is
// discarded. With the flag clear, paused and frozen time are both taken out. With it set, only
// frozen time is taken out, as in the 5.0 of the device case. A flag cleared on return gives back
// nothing, and one set on return still discards the 5 s begun with it clear.
TEST_F(TimeKeeperTest, TimeOutsideTheRunningModeIsTakenOut)
{
    struct Step {
        bool bTickWhilePaused;  // the engine's flag when the mode changes
        int mode;
        double seconds;  // spent in the mode
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        double discarded;
    };
    const Case cases[] = {
        {"focus lost for 10 s", {{false, MODE_PAUSED, 10.0}, {false, MODE_OK, 1.0}}, 10.0},
        {"focus lost for 10 s, ticking while paused", {{true, MODE_PAUSED, 10.0}, {true, MODE_OK, 1.0}}, 0.0},
        {"device lost while away",
         {{false, MODE_PAUSED, 2.0}, {false, MODE_FROZEN, 5.0}, {false, MODE_PAUSED, 3.0}, {false, MODE_OK, 1.0}},
         10.0},
        {"device lost while away, ticking while paused",
         {{true, MODE_PAUSED, 2.0}, {true, MODE_FROZEN, 5.0}, {true, MODE_PAUSED, 3.0}, {true, MODE_OK, 1.0}},
         5.0},
        {"two absences add up",
         {{false, MODE_PAUSED, 4.0}, {false, MODE_OK, 1.0}, {false, MODE_PAUSED, 6.0}, {false, MODE_OK, 1.0}},
         10.0},
        // The network game ended while the window was away: nothing was taken out, nothing is given back.
        {"flag cleared while away", {{true, MODE_PAUSED, 5.0}, {false, MODE_OK, 1.0}}, 0.0},
        {"flag set while away", {{false, MODE_PAUSED, 5.0}, {true, MODE_OK, 1.0}}, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock caseClock(kMegahertz);
        ManualSleeper caseSleeper(caseClock);
        bool bFlag = false;
        TimeKeeper timeKeeper(caseSleeper, bFlag);
        int mode = MODE_OK;
        double total = 0.0;
        for (const Step& step : c.steps) {
            bFlag = step.bTickWhilePaused;
            // The previous mode is passed along, so the test keeps it in mode and updates it after
            // each call.
            timeKeeper.onKIVmodeChange(mode, step.mode);
            mode = step.mode;
            elapse(caseClock, step.seconds);
            total += step.seconds;
        }
        double physical = timeKeeper.getPhysicalTime();
        // The physical time keeps every second, discarded ones included.
        EXPECT_NEAR(physical, kStartUpSeconds + total, 1e-9);
        // getTime is the physical time minus all discarded time.
        EXPECT_NEAR(physical - timeKeeper.getTime(), c.discarded, 1e-9);
    }
}

TEST_F(TimeKeeperTest, EngineTimeStandsStillWhileTakenOutAndGoesOnFromThere)
{
    CapturedLog log;
    TimeKeeper timeKeeper(sleeper, bTickWhilePaused);
    elapse(clock, 1.0 - kStartUpSeconds);

    timeKeeper.onKIVmodeChange(MODE_OK, MODE_PAUSED);
    elapse(clock, 4.0);
    EXPECT_NEAR(timeKeeper.getTime(), 1.0, 1e-9);
    elapse(clock, 6.0);
    timeKeeper.onKIVmodeChange(MODE_PAUSED, MODE_OK);
    EXPECT_NEAR(timeKeeper.getTime(), 1.0, 1e-9);
    elapse(clock, 0.5);
    EXPECT_NEAR(timeKeeper.getTime(), 1.5, 1e-9);

    timeKeeper.onKIVmodeChange(MODE_OK, MODE_PAUSED);
    elapse(clock, 2.5);
    timeKeeper.onKIVmodeChange(MODE_PAUSED, MODE_OK);

    std::vector<std::string> modeLines;
    for (const std::string& line : log.timeKeeperLines())
        if (line.starts_with("TimeKeeper::onKIVmodeChange"))
            modeLines.push_back(line);
    EXPECT_EQ(modeLines, (std::vector<std::string>{
                             "TimeKeeper::onKIVmodeChange(): Starting to discard time at 1.000.",
                             "TimeKeeper::onKIVmodeChange(): Discarded time is now 10.000.",
                             "TimeKeeper::onKIVmodeChange(): Starting to discard time at 11.500.",
                             "TimeKeeper::onKIVmodeChange(): Discarded time is now 12.500.",
                         }));
}
