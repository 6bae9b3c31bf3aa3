/*
 * Plays the billboard scene. The constructor lays a six-point route through the screen and adds a
 * starfield, the ship as speaker and a billboard to the props; no music is set, so the current
 * track continues. Each frame, tickContents bobs the billboard at the centre, advances
 * pathProgress and places the ship at that fraction of the route, then fires its cues. The ship
 * moves to 0.55 of the route at 2 s and slows at 6 s. Mirrored bubbles and narrations run from 8
 * to 31 s, the ship heads for the route's end at 33 s, and the scene closes at 38 s.
 */
#include "cutscenes/ContextCutsceneBillboard.h"

#include "cutscenes/CutscenePropSpaceship360.h"
#include "cutscenes/PropSprites.h"
#include "cutscenes/ShipRoute.h"
#include "world/StarfieldLayer.h"
#include "media/KivGraphics.h"
#include "text/Language.h"

namespace {

constexpr int32_t kProgressEasing = 5;

}  // namespace

ContextCutsceneBillboard::ContextCutsceneBillboard() : pathProgress(1.0f, kProgressEasing)
{
    const float w = float(KivGraphics::active()->designWidth / 2);
    const float h = float(KivGraphics::active()->designHeight / 2);
    // In from the left over the billboard, round to the right and under it,
    // then up on the left and out of the top.
    addRoutePoints(path, {
                             {{-1.3f * w, -0.5f * h, 0.0f}, {100.0f, 100.0f, 0.0f}},
                             {{0.0f, 0.25f * h, 0.0f}, {200.0f, 0.0f, 0.0f}},
                             {{0.85f * w, 0.0f, 0.0f}, {0.0f, -100.0f, 0.0f}},
                             {{0.0f, -0.6f * h, 0.0f}, {-200.0f, 0.0f, 0.0f}},
                             {{-0.5f * w, 0.5f * h, 0.0f}, {0.0f, 200.0f, 0.0f}},
                             {{-0.5f * w, 2.0f * h, 0.0f}, {0.0f, 200.0f, 0.0f}},
                         });

    auto* backdrop = new StarfieldLayer;
    backdrop->pSkin = propSkin(u"starfield:0");
    pProps->addChild(backdrop);
    pShip = new CutscenePropSpaceship360;
    pSpeaker = pShip;
    pProps->addChild(pShip);
    pBillboard = new Renderable;
    pBillboard->pSkin = propSkin(u"billboard:0");
    pProps->addChild(pBillboard);
}

void ContextCutsceneBillboard::tickContents(double time, double dt)
{
    placeBobbing(*pBillboard, 0.0f, 0.0f, time);
    // The progress is ticked before the ship is placed, so the ship uses this frame's value.
    pathProgress.tick(time, dt);
    placeShipOnRoute(*pShip, path, pathProgress.value);

    // Progress heads for 0.55 of the route and keeps that target until 33 s.
    if (cueAt(2.0))
        pathProgress.setTarget(0.55f, 0.2f);
    if (cueAt(6.0))
        pShip->thrust.setTarget(0.25f, 0.0f);
    // Mirrored bubbles sit up and to the left of the ship.
    if (cueAt(8.0))
        speechBubble(true, text(STR_CUTSCENEBILLBOARD1), 3.0);
    if (cueAt(12.0))
        speechBubble(true, text(STR_CUTSCENEBILLBOARD2), 3.0);
    if (cueAt(15.0))
        narrate(0, text(STR_CUTSCENEBILLBOARD3), 3.0);
    if (cueAt(19.0))
        narrate(0, text(STR_CUTSCENEBILLBOARD4), 3.0);
    if (cueAt(22.0))
        speechBubble(true, text(STR_CUTSCENEBILLBOARD5), 2.0);
    if (cueAt(24.0))
        speechBubble(true, text(STR_CUTSCENEBILLBOARD6), 4.0);
    if (cueAt(28.0))
        speechBubble(true, text(STR_CUTSCENEBILLBOARD7), 3.0);
    if (cueAt(31.0))
        speechBubble(true, text(STR_CUTSCENEBILLBOARD8), 2.0);
    if (cueAt(33.0)) {
        // Progress heads for 1, the route's last point two half-heights above the centre, and full
        // thrust returns.
        pathProgress.setTarget(1.0f, 0.0f);
        pShip->thrust.setTarget(1.0f, 0.0f);
    }
    if (cueAt(38.0)) {
        closingWipe();
        fadeOutMusic();
    }
    // kEnd at 40 s leaves two seconds after the wipe.
    if (cueAt(kEnd))
        bFinished = true;
    KivBase::tick(time, dt);
}
