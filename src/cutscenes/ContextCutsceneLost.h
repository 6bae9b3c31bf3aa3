#pragma once
// After the third chapter: the ship wanders to and fro past a sign whose
// arrows point every way, leaves on the left, comes back from the lower right
// by a jump along its route and stops while the crew and the narrator discuss
// the way; at 48 seconds it flies on out of the top, the screen closes and
// the scene ends at 60. The camera stays put; the chapter map's music plays on.

#include "cutscenes/ContextCutscene.h"
#include "world/BezierPath.h"
#include "world/InterpolatedValue.h"

class CutscenePropSpaceship360;

class ContextCutsceneLost : public ContextCutscene {
public:
    ContextCutsceneLost();

    void tickContents(double time, double dt) override;

    static constexpr double kEnd = 60.0;

    BezierPath path;
    Renderable* pConfusingSign = nullptr;
    InterpolatedValue pathProgress;
    CutscenePropSpaceship360* pShip = nullptr;

private:
    // Puts the ship at a share of the route at once, without passing the
    // points between.
    void jumpTo(float share);
};
