/*
 * Advances both clocks by one span, each rounded to its nearest tick.
 */
#include "platform/ManualClock.h"

#include <cmath>

void ManualClock::advance(double seconds)
{
    counterValue += int64_t(std::llround(seconds * double(frequency)));
    millisecondsValue += std::llround(seconds * 1000.0);
}
