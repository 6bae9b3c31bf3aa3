#pragma once
// The lava belt: the ship cruises right with the camera; a lava asteroid
// dives from the upper right and strikes it at 8.001 s, breaking into three
// fragments with a flash and two knocks, and the ship is thrown on to the
// right. Bubbles and narration follow, the view shakes twice, and at
// 32.001 s a field of 75 asteroids springs up to the right and drifts in.
// Wipe at 37.001 s, end at 39.001 s. Every time carries an extra
// thousandth of a second. The chapter map's music plays on.

#include "cutscenes/ContextCutscene.h"

class CutscenePropAsteroidLava;
class CutscenePropSpaceship360;

class ContextCutsceneMeteors : public ContextCutscene {
public:
    ContextCutsceneMeteors();

    void tickContents(double time, double dt) override;

    // The 75 rocks of the shower, each with five draws of the effect
    // generator (three here, two in the rock), appended to the props.
    void spawnShower();

    static constexpr double kImpactTime = 8.001;
    static constexpr double kShowerTime = 32.001;
    static constexpr double kWipeTime = 37.001;
    static constexpr double kEndTime = 39.001;
    static constexpr int kShowerRocks = 75;

    CutscenePropSpaceship360* pShip = nullptr;
    // The rock that hits the ship: there from 6.001 s until the impact.
    CutscenePropAsteroidLava* pBigAsteroid = nullptr;

private:
    void impact();
    void shake();
    float w;
    float h;
};
