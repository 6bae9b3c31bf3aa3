#pragma once
// The nest is ready: the star (its third variant) floats beside a bobbing
// grand-opening sign, left of the origin; the view eases left for ten
// seconds until the star is in the middle, and eight narrations follow.
// Wipe and music fade at 45 s, end at 47 s. Starts the star's music.

#include "cutscenes/ContextCutscene.h"

class CutscenePropIntroPlimStar;

class ContextCutsceneMeanwhile4 : public ContextCutscene {
public:
    ContextCutsceneMeanwhile4();

    void tickContents(double time, double dt) override;

    static constexpr double kWipeTime = 45.0;
    static constexpr double kEndTime = 47.0;

    CutscenePropIntroPlimStar* pStar = nullptr;
    Renderable* pGrandOpening = nullptr;
};
