#pragma once
// After the fourth chapter: the ship flies in from the left and travels right
// with the view; four comets rush past it from behind with a whoosh and throw
// it into three full turns while it brakes. It hangs in space while the crew
// and the narrator talk it over, speeds off past the right edge at 82
// seconds, and the scene ends at 87.001; every cue lies a thousandth of a
// second after its whole second. The chapter map's music plays on.

#include "cutscenes/ContextCutscene.h"

class CutscenePropSpaceship360;

class ContextCutsceneComets : public ContextCutscene {
public:
    ContextCutsceneComets();

    void tickContents(double time, double dt) override;

    static constexpr int kCometCount = 4;
    static constexpr double kEnd = 87.001;

    CutscenePropSpaceship360* pShip = nullptr;

private:
    void launchComets();
};
