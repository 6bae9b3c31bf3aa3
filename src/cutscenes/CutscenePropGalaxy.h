#pragma once
// The galaxy map's picture with glints that twinkle at random places, one at
// a time, 0.1 to 1 second apart on the scene clock.

#include "core/KivBase.h"

class CutscenePropGalaxy : public KivBase {
public:
    CutscenePropGalaxy();

    void tick(double time, double dt) override;

    // Scene time of the next glint; 0 until the first tick schedules one.
    double nextGlintTime = 0.0;
};
