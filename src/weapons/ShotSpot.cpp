/*
 * Builds volleys from mirrored pairs of shots, and derives a per-volley wobble and side from a
 * shot counter.
 */
#include "weapons/ShotSpot.h"

#include "weapons/PatternAngles.h"

void appendPair(Volley& volley, int32_t tier, float dx, float dy, double spread)
{
    if (tier < 0)
        return;
    volley.push_back({tier, dx, dy, patternAngles::right(spread)});
    volley.push_back({tier, -dx, dy, patternAngles::left(spread)});
}

int32_t volleyWobble(int32_t shotCounter)
{
    // Counters 0, 1, 2, 3 give -1, 0, 1, 2, and the 2 is folded to 0.
    int32_t wobble = shotCounter % 4 - 1;
    return wobble == 2 ? 0 : wobble;
}

int32_t volleySide(int32_t shotCounter)
{
    // Counter 0 gives -1 and counter 1 gives +1.
    return shotCounter % 2 * 2 - 1;
}
