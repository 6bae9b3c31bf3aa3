#pragma once
// After the first chapter: the ship rises past a food road sign, veers off
// beyond the right edge, skids round and stops beside the sign while the
// narrator and the crew argue about a snack; at 53 seconds it flies on out of
// the top, the screen closes and the scene ends at 60. The camera stays put;
// the chapter map's music plays on until this scene fades it out.

#include "cutscenes/ContextCutscene.h"
#include "world/BezierPath.h"
#include "world/InterpolatedValue.h"

class CutscenePropSpaceship360;

class ContextCutsceneFoodDetour : public ContextCutscene {
public:
    ContextCutsceneFoodDetour();

    void tickContents(double time, double dt) override;

    static constexpr double kEnd = 60.0;

    // The ship's route.
    BezierPath path;
    Renderable* pRoadSign = nullptr;
    // The share of the route covered, eased slow at both ends.
    InterpolatedValue pathProgress;
    CutscenePropSpaceship360* pShip = nullptr;
};
