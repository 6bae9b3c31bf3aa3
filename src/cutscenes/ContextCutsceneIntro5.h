#pragma once
// Back on the galaxy map: the ship, spinning and swelling as it goes, is
// carried along the whole galaxy route from its far end, home, to its start;
// then a route strip grows in a straight line from there back home and a
// label along it tells how far that is. Home carries a bubble for the whole
// scene. It plays the theme and ends at 26.5 seconds.

#include "cutscenes/ContextCutsceneGalaxyMap.h"
#include "world/BezierPath.h"

class CutscenePropLadder;
class CutscenePropSpaceship360;
class Renderable;

class ContextCutsceneIntro5 : public ContextCutsceneGalaxyMap {
public:
    ContextCutsceneIntro5();

    void tickContents(double time, double dt) override;

    static constexpr double kStripFrom = 15.0;
    static constexpr double kStripUntil = 20.0;
    static constexpr double kWipeAt = 24.5;
    static constexpr double kEndAt = 26.5;
    // The strip stops this short of home.
    static constexpr float kStripShort = 32.0f;
    static constexpr uint32_t kLabelColour = 0xFFFFFF00;

    // One straight segment from the route's start to its end.
    BezierPath directPath;
    CutscenePropLadder* pLadder = nullptr;
    // Rides on the growing end of the strip.
    Renderable* pLadderHead = nullptr;
    CutscenePropSpaceship360* pShip = nullptr;

private:
    // The trip back along the route: 0 until 3 s, 1 from 13 s.
    void carryTheShip(double time);
    void growTheStrip();
    void labelTheStrip();
};
