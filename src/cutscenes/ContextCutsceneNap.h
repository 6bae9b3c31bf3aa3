#pragma once
// The last chapter before home: the camera stays still while the ship rises
// from below, skids to a stop right of the middle and rocks from side to
// side, then swings on along its curved route onto a slowly turning
// asteroid. A crew member wants a nap there; the narrator objects; the ship
// skids off past the top right corner. Wipe at 23.5 s, end at 25.5 s. The
// chapter map's music plays on.

#include "cutscenes/ContextCutscene.h"
#include "world/BezierPath.h"
#include "world/InterpolatedValue.h"

class CutscenePropSpaceship360;

class ContextCutsceneNap : public ContextCutscene {
public:
    ContextCutsceneNap();

    void tickContents(double time, double dt) override;

    static constexpr double kWipeTime = 23.5;
    static constexpr double kEndTime = 25.5;

    // The ship's route.
    BezierPath path;
    Renderable* pAsteroid = nullptr;
    // How much of the route the ship has covered, 0 to 1.
    InterpolatedValue pathProgress;
    // Radians added to the route's heading: the ship's rocking.
    InterpolatedValue headingOffset;
    CutscenePropSpaceship360* pShip = nullptr;

private:
    void skid(float pitchOffset);
};
