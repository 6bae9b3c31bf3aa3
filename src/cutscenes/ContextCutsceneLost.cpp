/*
 * Lays out a nine-point route in the constructor and drives the ship along it with pathProgress, a
 * share of the route that the cue times retarget. Each tick bobs the sign, advances pathProgress,
 * places the ship at the resulting share, and then fires the cues for thrust, narration, the wipe
 * and the finish. jumpTo moves the ship far along the route in a single frame.
 */
#include "cutscenes/ContextCutsceneLost.h"

#include "cutscenes/CutscenePropSpaceship360.h"
#include "cutscenes/PropSprites.h"
#include "cutscenes/ShipRoute.h"
#include "world/StarfieldLayer.h"
#include "media/KivGraphics.h"
#include "text/Language.h"

namespace {

constexpr int32_t kLostEasing = 5;

}  // namespace

ContextCutsceneLost::ContextCutsceneLost() : pathProgress(1.0f, kLostEasing)
{
    // w and h are half the design size, so the points at ±1.3 of them lie beyond the screen edges,
    // where the ship leaves and re-enters.
    const float w = float(KivGraphics::active()->designWidth / 2);
    const float h = float(KivGraphics::active()->designHeight / 2);
    // Out to the right, over to the left and out, back and forth beyond the
    // left edge, in from the lower right and finally up out of the top.
    addRoutePoints(path, {
                             {{-1.3f * w, -0.5f * h, 0.0f}, {100.0f, 100.0f, 0.0f}},
                             {{1.3f * w, h, 0.0f}, {100.0f, 100.0f, 0.0f}},
                             {{1.3f * w, 0.5f * h, 0.0f}, {-200.0f, 0.0f, 0.0f}},
                             {{-1.3f * w, 0.0f, 0.0f}, {-200.0f, 0.0f, 0.0f}},
                             {{-1.3f * w, 0.5f * h, 0.0f}, {300.0f, 0.0f, 0.0f}},
                             {{-1.3f * w, 0.25f * h, 0.0f}, {-300.0f, 0.0f, 0.0f}},
                             {{1.3f * w, -0.75f * h, 0.0f}, {-100.0f, 100.0f, 0.0f}},
                             {{0.5f * w, -0.25f * h, 0.0f}, {-100.0f, 100.0f, 0.0f}},
                             {{0.0f, 1.3f * h, 0.0f}, {0.0f, 200.0f, 0.0f}},
                         });

    auto* backdrop = new StarfieldLayer;
    backdrop->pSkin = propSkin(u"starfield:0");
    pProps->addChild(backdrop);
    pShip = new CutscenePropSpaceship360;
    pSpeaker = pShip;
    pProps->addChild(pShip);
    pConfusingSign = new Renderable;
    pConfusingSign->pSkin = propSkin(u"confusingSign:0");
    pProps->addChild(pConfusingSign);
}

void ContextCutsceneLost::jumpTo(float share)
{
    // With value, start and target equal and progress 0, the interpolator rests at the new share
    // until the next setTarget, so the ship appears there with nothing in between.
    pathProgress.value = pathProgress.start = pathProgress.target = share;
    pathProgress.progress = 0.0f;
}

void ContextCutsceneLost::tickContents(double time, double dt)
{
    placeBobbing(*pConfusingSign, 0.0f, 0.0f, time);
    // pathProgress advances before the ship is placed, so this frame draws the current share.
    pathProgress.tick(time, dt);
    placeShipOnRoute(*pShip, path, pathProgress.value);

    if (cueAt(2.0))
        pathProgress.setTarget(0.25f, 0.2f);
    if (cueAt(8.0))
        pathProgress.setTarget(0.5f, 0.0f);
    if (cueAt(14.0))
        pathProgress.setTarget(0.57f, 1.0f / 3.0f);
    if (cueAt(16.0))
        pShip->thrust.setTarget(0.25f, 0.0f);
    // Full thrust goes with the move to 0.65 that carries the ship out on the left.
    if (cueAt(19.0)) {
        pShip->thrust.setTarget(1.0f, 0.0f);
        pathProgress.setTarget(0.65f, 1.0f / 3.0f);
    }
    if (cueAt(22.0)) {
        // At 22 s the ship jumps from 0.65 to 0.85 of the route, the lower right, and then glides
        // to 0.9.
        jumpTo(0.85f);
        pathProgress.setTarget(0.9f, 1.0f / 3.0f);
    }
    if (cueAt(24.0))
        pShip->thrust.setTarget(0.25f, 0.0f);
    if (cueAt(25.0))
        narrate(0, text(STR_CUTSCENELOST1), 3.0);
    if (cueAt(28.0))
        speechBubble(true, text(STR_CUTSCENELOST2), 3.0);
    if (cueAt(31.0))
        speechBubble(true, text(STR_CUTSCENELOST3), 6.0);
    if (cueAt(37.0))
        narrate(0, text(STR_CUTSCENELOST4), 3.0);
    if (cueAt(41.0))
        narrate(0, text(STR_CUTSCENELOST5), 3.0);
    if (cueAt(45.0))
        narrate(0, text(STR_CUTSCENELOST6), 3.0);
    // The last move takes the ship to share 1.0, the route's final point, above the top of the
    // view.
    if (cueAt(48.0)) {
        pShip->thrust.setTarget(1.0f, 0.0f);
        pathProgress.setTarget(1.0f, 1.0f / 3.0f);
    }
    // A note in two parts: the second line comes under the first a second later.
    if (cueAt(52.0))
        narrate(2, text(STR_CUTSCENELOST7), 4.0);
    if (cueAt(53.0))
        narrate(0, text(STR_CUTSCENELOST8), 3.0);
    // The wipe starts 2 s before kEnd.
    if (cueAt(58.0)) {
        closingWipe();
        fadeOutMusic();
    }
    if (cueAt(kEnd))
        bFinished = true;
    KivBase::tick(time, dt);
}
