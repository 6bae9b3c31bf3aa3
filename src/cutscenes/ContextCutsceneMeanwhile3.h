#pragma once
// Back at the star's building site, later: the star (its second variant)
// floats beside the mirrored construction sign while the view eases right
// for 20 seconds until the star is in the middle; seven narrations tell how
// far the nest has come and what it still lacks. Wipe at 43 s, end at 45 s.
// The chapter map's music plays on until the scene fades it out.

#include "cutscenes/ContextCutscene.h"

class CutscenePropIntroPlimStar;

class ContextCutsceneMeanwhile3 : public ContextCutscene {
public:
    ContextCutsceneMeanwhile3();

    void tickContents(double time, double dt) override;

    static constexpr double kWipeTime = 43.0;
    static constexpr double kEndTime = 45.0;

    CutscenePropIntroPlimStar* pStar = nullptr;
    Renderable* pUnderConstruction = nullptr;
};
