#pragma once
// The scrolling star background of a game: a screen of its own, built on
// every machine as a child of the game controller. The stars stand still;
// the screen drifts its own camera, so on screen they stream past. Only the
// clients' copies move: the server's copy keeps its camera where it is and
// has no hyperspace streaks. The game flow sets the drift and the hyperspace
// look through setSpeed; both ease to the new values over four seconds.

#include "media/ContextBlender.h"
#include "media/Vec3.h"
#include "world/InterpolatedValue.h"
#include "world/InterpolatedVector.h"

class StarfieldLayer;

class ContextStarfield : public ContextBlender {
public:
    KIV_DECLARE_CLASS()

    // Needs the running role (to know whether it is a client) and the
    // sprites "starfield:0" and, at high detail, "starfieldHyperspace:0".
    ContextStarfield();

    // Runs on clients only: a call inside a body that every machine runs
    // does not travel, each client takes its own values.
    void setSpeed(const Vec3& speed, bool hyperspace);
    void local_setSpeed(const Vec3& speed, bool hyperspace);

    void tickContents(double time, double dt) override;
    // A client's copy in debug mode shows a translucent blue sheet instead of
    // the stars, unless F3 is held.
    void renderContents() override;

    // The camera's base y wraps back by this much: a whole multiple of the
    // star tiles' heights, so the wrap is never seen.
    static constexpr float kWrapHeight = 762.0f;

    // Opacity of the hyperspace layer, 0 to 1.
    InterpolatedValue hyperspaceFade{0.25f, 0};
    StarfieldLayer* pHyperspaceLayer = nullptr;
    // The camera's drift, design pixels a second.
    InterpolatedVector velocity{0.25f, 0};
};
