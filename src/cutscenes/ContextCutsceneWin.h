#pragma once
// The victory: the camera pans left from empty space to the sun; the last
// bit of the star, a spinning egg, drifts in, is called after from beyond the
// right edge and flees left with the ship racing after it; a fight is heard
// and felt off screen, a volley of explosions sprays into view and the ship
// speeds away right; an instant replay repeats it at half pitch and half
// speed; the victory tune starts; the ship cruises far right past the Earth
// to the space burger, where the crew order at length while the camera
// drifts on and the voices fade; three narrations close it. It ends at
// 123.5 s without a wipe: the end titles go on from the same view.

#include "cutscenes/ContextCutscene.h"

class CutscenePropPlimWhite;
class CutscenePropSpaceship360;

class ContextCutsceneWin : public ContextCutscene {
public:
    ContextCutsceneWin();

    void tickContents(double time, double dt) override;

    static constexpr double kEndTime = 123.5;

    CutscenePropPlimWhite* pEgg = nullptr;
    CutscenePropSpaceship360* pShip = nullptr;

private:
    enum Easing { LINEAR, EASE_IN, EASE_OUT, SINE };
    // Moves prop from start to end while time lies in [from, to), by the
    // share of span seconds gone since from.
    void moveWithin(Renderable& prop, double from, double to, double span, Easing easing, const Vec3& start,
                    const Vec3& end);
    void shake(double strength, double seconds);
    // Three bursts of smoke and sparks sprayed into view from the left edge.
    void explosionVolley(double lifetimeScale, float frequency);
    void fadingBeep(float volume);
    float w;
    float h;
};
