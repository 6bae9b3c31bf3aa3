#pragma once
// The story's first scene, over the galaxy map: two lines of narration, then
// a bubble at the far end of the galaxy route, where the players' home lies.
// The closing wipe starts at 16.5 seconds and the scene ends at 18.5.

#include "cutscenes/ContextCutsceneGalaxyMap.h"

class ContextCutsceneIntro1 : public ContextCutsceneGalaxyMap {
public:
    ContextCutsceneIntro1();

    void tickContents(double time, double dt) override;

    // The bubble stands this far left of the route's end.
    static constexpr float kBubbleShift = -15.0f;
    static constexpr double kWipeAt = 16.5;
    static constexpr double kEndAt = 18.5;
};
