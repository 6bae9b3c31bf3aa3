#pragma once
// The first UFO boss: a red beam gun in the middle and two laser guns. At
// each stop the beam sweeps from the lower left to the lower right while the
// lasers turn to players; three volleys: the beam, the lasers, the beam.

#include "enemies/UfoBoss.h"

class UfoBoss1 : public UfoBoss {
public:
    KIV_DECLARE_CLASS()

    UfoBoss1();

    // Remote call, every machine: the saucer, its hit points and arms, and
    // the first leg a second later.
    void construct();

protected:
    void aimGuns(double rate) override;
    void fireGuns() override;
};
