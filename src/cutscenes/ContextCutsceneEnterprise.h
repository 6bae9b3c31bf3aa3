#pragma once
// After the seventh chapter: the view sweeps up from far below in ten seconds
// while the ship climbs past at hyperspace speed and out of the top; a big
// starship floats to the right of the centre and its crew talks it over in
// eight speech bubbles from three spots around it. The screen closes and the
// scene ends at 39.001 seconds; every cue lies a thousandth of a second after
// its whole second. The chapter map's music plays on until the scene fades it.

#include "cutscenes/ContextCutscene.h"
#include "world/BezierPath.h"

class CutscenePropSpaceship360;

class ContextCutsceneEnterprise : public ContextCutscene {
public:
    ContextCutsceneEnterprise();

    void tickContents(double time, double dt) override;
    // A bubble at an offset from the starship's resting place (its bobbing not
    // followed), mirrored when the offset points left.
    void enterpriseSpeechBubble(const Vec3& offset, const std::u16string& text, double seconds);

    static constexpr double kClimbStart = 0.001;
    static constexpr double kClimbEnd = 10.001;
    static constexpr double kEnd = 39.001;

    BezierPath path;
    Renderable* pEnterprise = nullptr;
    CutscenePropSpaceship360* pShip = nullptr;
};
