#pragma once
// Paces the frames. At the end of each ticking frame it sleeps until the frame
// period has passed since the end of the previous wait, and keeps the engine's
// clock values: the frame delta is currentTime - previousTime. A frame that
// overran does not wait, and the next period counts from when it ended: lost
// time is not made up.

class TimeKeeper;

class KivTimer {
public:
    // Restarts the clock values at now, with no frame behind them.
    void start(double now);

    // Waits out the rest of the frame period, a second at most, then updates
    // the clock values.
    void wait(TimeKeeper& timeKeeper);

    // End of the last wait minus its target: positive when the wake-up came
    // late or the frame overran, negative when it came early.
    double lateness = 0.0;
    // Engine time at the end of the last wait: the engine's global clock.
    double currentTime = 0.0;
    double previousTime = 0.0;
    // Wanted seconds per frame.
    double framePeriod = 0.0;
};
