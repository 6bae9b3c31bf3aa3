#pragma once
// Home in sight: the ship glides in from beyond the right edge and comes to
// rest right of the middle; the camera pans left for eight seconds to a
// small, distant sun and Saturn, and three narrations run. Wipe and music
// fade at 27 s, end at 29 s. Starts the theme music.

#include "cutscenes/ContextCutscene.h"

class CutscenePropSpaceship360;
class CutscenePropSun;

class ContextCutsceneArrivingAtSol : public ContextCutscene {
public:
    ContextCutsceneArrivingAtSol();

    void tickContents(double time, double dt) override;

    static constexpr double kWipeTime = 27.0;
    static constexpr double kEndTime = 29.0;

    CutscenePropSpaceship360* pShip = nullptr;
    CutscenePropSun* pSun = nullptr;
    // Drawn after the narration lines: a child of the scene, not a prop.
    Renderable* pSaturn = nullptr;
};
