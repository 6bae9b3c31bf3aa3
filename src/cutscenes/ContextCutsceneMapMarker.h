#pragma once
// The scene between two chapters: on the galaxy map it marks every chapter's
// place, names the places reached so far and the final destination, and
// flies the ship from the place of the chapter just finished to the next one,
// the route drawn behind it. It waits 4 seconds, travels 8, rests 2, wipes
// and ends 2 seconds later: 16 seconds in all.

#include "cutscenes/ContextCutsceneGalaxyMap.h"
#include "world/InterpolatedValue.h"

class CutscenePropLadder;
class CutscenePropSpaceship360;
class SoundStream;
class TextLabel;

class ContextCutsceneMapMarker : public ContextCutsceneGalaxyMap {
public:
    // chapter: the chapter that comes next, 1 to 10.
    ContextCutsceneMapMarker(int chapter, SoundStream* music);

    void tickContents(double time, double dt) override;
    void onStateChange() override;

    enum State { WAITING = 0, TRAVELLING = 1, CLOSING = 2, DONE = 3 };
    static constexpr double kWait = 4.0;
    static constexpr double kTravelAndRest = 10.0;
    static constexpr double kWipeToEnd = 2.0;
    static constexpr uint32_t kMarkerColour = 0xFFFFFF00;
    static constexpr uint32_t kNameColour = 0xFF00FFFF;

    CutscenePropLadder* pLadder = nullptr;
    CutscenePropSpaceship360* pShip = nullptr;
    // The ship's distance along the route.
    InterpolatedValue travel;

private:
    void schedule(int next, double delay);
};
