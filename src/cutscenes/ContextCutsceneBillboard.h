#pragma once
// After the sixth chapter: the ship flies in from the left past a billboard
// floating in the middle of the screen, halts halfway along its route while
// the crew reads the advertisement and the narrator comments, then flies on
// out of the top; the screen closes and the scene ends at 40 seconds. The
// camera stays put; the chapter map's music plays on.

#include "cutscenes/ContextCutscene.h"
#include "world/BezierPath.h"
#include "world/InterpolatedValue.h"

class CutscenePropSpaceship360;

class ContextCutsceneBillboard : public ContextCutscene {
public:
    ContextCutsceneBillboard();

    void tickContents(double time, double dt) override;

    static constexpr double kEnd = 40.0;

    BezierPath path;
    Renderable* pBillboard = nullptr;
    InterpolatedValue pathProgress;
    CutscenePropSpaceship360* pShip = nullptr;
};
