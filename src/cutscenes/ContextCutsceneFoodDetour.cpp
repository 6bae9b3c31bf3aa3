/*
 * Plays the food detour scene. The constructor lays a six-point route with a loop beyond the right
 * edge and adds a starfield, the ship as speaker and a bobbing road sign; no music is set, so the
 * current track continues. Each frame, pathProgress is ticked and the ship is placed at that
 * fraction of the route. The cues step the target to 0.2, 0.5, 0.75 and 1 of the route and switch
 * thrust between 0.25 and 1. They also play a panned skid and run narrations and mirrored bubbles
 * before the wipe at 58 s and kEnd.
 */
#include "cutscenes/ContextCutsceneFoodDetour.h"

#include "cutscenes/CutscenePropSpaceship360.h"
#include "cutscenes/PropSprites.h"
#include "cutscenes/ShipRoute.h"
#include "world/StarfieldLayer.h"
#include "media/KivGraphics.h"
#include "text/Language.h"

namespace {

// Cosine in and out.
constexpr int32_t kFoodDetourEasing = 5;

}  // namespace

ContextCutsceneFoodDetour::ContextCutsceneFoodDetour() : pathProgress(1.0f, kFoodDetourEasing)
{
    const float w = float(KivGraphics::active()->designWidth / 2);
    const float h = float(KivGraphics::active()->designHeight / 2);
    // Up past the sign, out to the right, round a loop beyond the edge (the
    // same point twice with opposite handles), back beside the sign and up
    // out of the top.
    addRoutePoints(path, {
                             {{-0.3f * w, -1.3f * h, 0.0f}, {0.0f, 200.0f, 0.0f}},
                             {{-0.1f * w, 0.1f * h, 0.0f}, {100.0f, 100.0f, 0.0f}},
                             {{1.3f * w, 0.5f * h, 0.0f}, {200.0f, 0.0f, 0.0f}},
                             {{1.3f * w, 0.5f * h, 0.0f}, {-200.0f, 0.0f, 0.0f}},
                             {{0.25f * w, 0.5f * h, 0.0f}, {-100.0f, 100.0f, 0.0f}},
                             {{0.0f, 1.5f * h, 0.0f}, {0.0f, 50.0f, 0.0f}},
                         });

    auto* backdrop = new StarfieldLayer;
    backdrop->pSkin = propSkin(u"starfield:0");
    pProps->addChild(backdrop);
    pShip = new CutscenePropSpaceship360;
    pSpeaker = pShip;
    pProps->addChild(pShip);
    pRoadSign = new Renderable;
    pRoadSign->pSkin = propSkin(u"roadSignFood:0");
    pProps->addChild(pRoadSign);
}

void ContextCutsceneFoodDetour::tickContents(double time, double dt)
{
    placeBobbing(*pRoadSign, 0.0f, 0.0f, time);
    // The progress is ticked before the ship is placed, so placement uses this frame's value.
    pathProgress.tick(time, dt);
    placeShipOnRoute(*pShip, path, pathProgress.value);

    if (cueAt(2.0))
        pathProgress.setTarget(0.2f, 1.0f / 3.0f);
    if (cueAt(4.0))
        pShip->thrust.setTarget(0.25f, 0.0f);
    if (cueAt(8.0)) {
        // The ship goes on to 0.5 of the route at full thrust.
        pathProgress.setTarget(0.5f, 0.2f);
        pShip->thrust.setTarget(1.0f, 0.0f);
    }
    if (cueAt(11.0))
        narrate(0, text(STR_CUTSCENEFOODDETOUR1), 3.0);
    if (cueAt(12.0))
        playSoundAt(u"skid", float(KivGraphics::active()->designWidth / 2));
    if (cueAt(15.0)) {
        narrate(0, text(STR_CUTSCENEFOODDETOUR2), 3.0);
        // Progress moves on to 0.75 while this narration runs.
        pathProgress.setTarget(0.75f, 0.0f);
    }
    if (cueAt(19.0))
        pShip->thrust.setTarget(0.25f, 0.0f);
    if (cueAt(20.0))
        speechBubble(true, text(STR_CUTSCENEFOODDETOUR3), 3.0);
    if (cueAt(24.0))
        narrate(0, text(STR_CUTSCENEFOODDETOUR4), 3.0);
    if (cueAt(28.0))
        speechBubble(true, text(STR_CUTSCENEFOODDETOUR5), 3.0);
    if (cueAt(31.0))
        narrate(0, text(STR_CUTSCENEFOODDETOUR6), 3.0);
    if (cueAt(35.0))
        narrate(0, text(STR_CUTSCENEFOODDETOUR7), 3.0);
    if (cueAt(39.0))
        narrate(0, text(STR_CUTSCENEFOODDETOUR8), 4.0);
    if (cueAt(44.0))
        narrate(0, text(STR_CUTSCENEFOODDETOUR9), 3.0);
    // Mirrored bubbles sit up and to the left of the ship.
    if (cueAt(48.0))
        speechBubble(true, text(STR_CUTSCENEFOODDETOUR10), 2.0);
    if (cueAt(50.0))
        speechBubble(true, text(STR_CUTSCENEFOODDETOUR11), 3.0);
    if (cueAt(53.0)) {
        // Progress heads for the route's end, 1.5 half-heights above the centre, with full thrust.
        pathProgress.setTarget(1.0f, 0.0f);
        pShip->thrust.setTarget(1.0f, 0.0f);
    }
    if (cueAt(58.0)) {
        closingWipe();
        fadeOutMusic();
    }
    if (cueAt(kEnd))
        bFinished = true;
    KivBase::tick(time, dt);
}
