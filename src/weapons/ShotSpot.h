#pragma once
// One shot of a volley: the tier of the weapon's bullet family (0 the weakest),
// the offset from the fire position in world units (+x right, +y up) and the
// direction in radians (0 along +x, pi/2 straight up).

#include <cstdint>
#include <vector>

struct ShotSpot {
    int32_t tier = 0;
    float dx = 0.0f;
    float dy = 0.0f;
    float angle = 0.0f;

    bool operator==(const ShotSpot&) const = default;
};

using Volley = std::vector<ShotSpot>;

// Appends a pair at (+dx, dy) and (-dx, dy): the right shot turned right by
// spread from straight up, the left one turned left; a tier below 0 adds none.
void appendPair(Volley& volley, int32_t tier, float dx, float dy, double spread);
// The wobble of a volley count: -1, 0, 1, 0, again and again.
int32_t volleyWobble(int32_t shotCounter);
// The side of a volley count: -1 on even volleys, +1 on odd ones.
int32_t volleySide(int32_t shotCounter);
