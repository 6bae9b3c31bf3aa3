#pragma once
// The engine clock: seconds since start-up from the high-resolution counter,
// checked once against the millisecond clock and corrected when the two
// disagree by more than 2 %, never running backwards. Time spent outside the
// running mode is taken out, so that the game does not jump ahead when the
// window comes back; while it is being taken out, engine time stands still.

#include "core/KivBase.h"

#include <cstdint>

class Clock;
class Sleeper;

class TimeKeeper : public KivBase {
public:
    KIV_DECLARE_CLASS()

    // Reads time from the sleeper's clock and sleeps with it. bTickWhilePaused
    // is the engine's flag, read at every mode change: when set, frames tick
    // without focus and only time in MODE_FROZEN is taken out.
    TimeKeeper(Sleeper& sleeper, const bool& bTickWhilePaused);

    // Seconds since start-up, including the time taken out; never decreases.
    double getPhysicalTime();
    // The engine time used by the frame, the input hooks, the screens and the
    // game: physical time without the time taken out. Never decreases.
    double getTime();

    // Sleeps for a span of engine time, to a deadline on the clock's counter:
    // the count nearest the end of the span.
    void sleep(double seconds);

    void onKIVmodeChange(int oldMode, int newMode) override;

    // Counter value at start-up; calibration moves it once.
    int64_t counterOrigin = 0;
    int64_t counterFrequency = 0;
    // 1 / frequency; calibration scales it once.
    double secondsPerCount = 0.0;
    // Physical time at which the current span of taken-out time began.
    double discardStart = 0.0;
    // All spans taken out so far.
    double discardedTime = 0.0;
    // The largest physical time returned so far.
    double lastPhysicalTime = 0.0;
    // The millisecond clock at start-up, in seconds.
    double absoluteTimeOrigin = 0.0;
    bool bCalibrated = false;
    // A span of taken-out time is open.
    bool bDiscarding = false;

private:
    double millisecondClockSeconds() const;
    double secondsSinceOrigin(int64_t counter) const;
    void calibrate(int64_t counter, double counterSeconds);
    double notBeforeLastReading(double physicalTime);

    Sleeper& sleeper;
    const Clock& clock;
    const bool& bTickWhilePaused;
};
