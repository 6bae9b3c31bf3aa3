#pragma once
// Meanwhile, at the star's building site: the view eases to the right in 20
// seconds until the star sits in the middle of the screen, a construction
// sign bobbing beside it, while the narrator tells how the work goes; the
// screen closes and the scene ends at 41 seconds. The chapter map's music
// plays on until this scene fades it out.

#include "cutscenes/ContextCutscene.h"

class CutscenePropIntroPlimStar;

class ContextCutsceneMeanwhile2 : public ContextCutscene {
public:
    ContextCutsceneMeanwhile2();

    void tickContents(double time, double dt) override;

    static constexpr double kEnd = 41.0;

    CutscenePropIntroPlimStar* pStar = nullptr;
    Renderable* pUnderConstruction = nullptr;
};
