#include "core/KivTimer.h"

#include "core/Logger.h"
#include "core/TimeKeeper.h"

namespace {

// The longest a frame waits for its target. Clock values restarted on the
// physical clock stand ahead of the engine clock by every span the game stood
// paused; a target that far ahead costs one long frame, not a frozen game.
constexpr double kLongestWait = 1.0;

}  // namespace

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
    if (remaining > kLongestWait) {
        timeKeeper.sleep(kLongestWait);
        KIV_LOG(u"Warning: WaitForSingleObject timed out!");
    } else if (remaining > 0.0) {
        timeKeeper.sleep(remaining);
    }
    double now = timeKeeper.getTime();
    lateness = now - target;
    previousTime = currentTime;
    currentTime = now;
}
