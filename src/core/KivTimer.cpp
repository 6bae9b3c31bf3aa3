#include "core/KivTimer.h"

#include "core/TimeKeeper.h"

void KivTimer::start(double now)
{
    currentTime = now;
    previousTime = now;
    lateness = 0.0;
}

void KivTimer::wait(TimeKeeper& timeKeeper)
{
    double target = currentTime + framePeriod;
    double remaining = target - timeKeeper.getTime();
    if (remaining > 0.0)
        timeKeeper.sleep(remaining);
    double now = timeKeeper.getTime();
    lateness = now - target;
    previousTime = currentTime;
    currentTime = now;
}
