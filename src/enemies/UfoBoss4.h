#pragma once
// The last UFO boss: two red beam guns, two laser guns and two egg guns.
// Eight volleys a stop: the first fires the beams into the lower corners,
// the lasers at a player and the left egg gun; then the egg guns alternate,
// right, left, right, ... at a player.

#include "enemies/UfoBoss.h"

class UfoBoss4 : public UfoBoss {
public:
    KIV_DECLARE_CLASS()

    UfoBoss4();

    // Remote call, every machine: the saucer, its hit points and arms, and
    // the first leg a second later.
    void construct();

protected:
    void aimGuns(double rate) override;
    void fireGuns() override;
};
