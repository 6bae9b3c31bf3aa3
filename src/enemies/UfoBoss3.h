#pragma once
// The third UFO boss: four purple bolt guns and a red beam gun in the
// middle. Two volleys a stop, all at a player: the bolts twice, the beam
// with the second.

#include "enemies/UfoBoss.h"

class UfoBoss3 : public UfoBoss {
public:
    KIV_DECLARE_CLASS()

    UfoBoss3();

    // Remote call, every machine: the saucer, its hit points and arms, and
    // the first leg a second later.
    void construct();

protected:
    void aimGuns(double rate) override;
    void fireGuns() override;
};
