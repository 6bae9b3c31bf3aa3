#pragma once
// The second UFO boss: four egg guns that drop their eggs at a player, 50
// and 100 pixels further apart on each later volley of a stop.

#include "enemies/UfoBoss.h"

class UfoBoss2 : public UfoBoss {
public:
    KIV_DECLARE_CLASS()

    UfoBoss2();

    // Remote call, every machine: the saucer, its hit points and arms, and
    // the first leg a second later.
    void construct();

protected:
    void aimGuns(double rate) override;
    void fireGuns() override;
};
