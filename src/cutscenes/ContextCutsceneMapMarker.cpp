/*
 * Moves the ship along galaxyPath by travel, an interpolated distance from the finished chapter's
 * place to the next one, under a small state machine. schedule records the next state and its
 * delay, and onStateChange, on each change, schedules the one after: TRAVELLING leads to CLOSING
 * 10 s later and CLOSING to DONE 2 s later. tickContents advances travel only while TRAVELLING,
 * lays the ladder along the path up to travel, puts and heads the ship there, and sets its thrust
 * from travel's progress.
 */
#include "cutscenes/ContextCutsceneMapMarker.h"

#include "core/ResourceManager.h"
#include "cutscenes/CutscenePropLadder.h"
#include "cutscenes/CutscenePropSpaceship360.h"
#include "media/FontQuad.h"
#include "media/Skin.h"
#include "media/TextLabel.h"
#include "text/Language.h"

#include <algorithm>

namespace {

// Sine in and out over 8 seconds.
constexpr int32_t kTravelEasing = 5;
// A rate of 0.125 matches the 8-second trip named above (1 / 0.125 = 8).
constexpr float kTravelRate = 0.125f;
// Out and back: 1 - (2e - 1)^2.
constexpr int32_t kThrustEasing = 8;
constexpr int32_t kNameAlignment = 0x24;

}  // namespace

ContextCutsceneMapMarker::ContextCutsceneMapMarker(int chapter, SoundStream* music)
    : travel(kTravelRate, kTravelEasing)
{
    // Indexes chapter and chapter + 1 for the trip, and 1 to 12 for the markers.
    const float* places = chapterDistances;
    pMusic = music;
    // travel is pinned at the finished chapter's distance before the next place is set as its
    // target.
    travel.value = travel.start = travel.target = places[chapter];
    travel.progress = 0.0f;
    travel.setTarget(places[chapter + 1], 0.0f);

    pLadder = new CutscenePropLadder;
    pProps->addChild(pLadder);

    auto* marker = static_cast<Skin*>(ResourceManager::active()->find(true, u"mapMarker:0"));
    for (int k = 1; k <= 12; ++k) {
        auto* place = new Renderable;
        place->pSkin = marker;
        place->color = kMarkerColour;
        galaxyPath.evaluate(places[k], place->position);
        place->updateXform();
        pProps->addChild(place);
    }

    pShip = new CutscenePropSpaceship360;
    pSpeaker = pShip;
    pShip->setScaleXY(0.75f);
    pProps->addChild(pShip);

    auto* font = static_cast<FontQuad*>(ResourceManager::active()->find(true, u"fontSmallOutline"));
    for (int k = 1; k <= 12; ++k) {
        // Only places 1 to chapter are named, plus place 12, the final destination.
        if (k > chapter && k != 12)
            continue;
        Vec3 at;
        galaxyPath.evaluate(places[k], at);
        // The label position is cut to whole pixels and raised 10 above the place.
        const Vec3 labelAt{float(int(at.x)), float(int(at.y)) + 10.0f, at.z};
        auto* name = new TextLabel(labelAt, text(STR_PLANETNAME0 + k), font, kNameColour);
        name->flags = kNameAlignment;
        name->bShadow = false;
        addChild(name);
    }
    schedule(TRAVELLING, kWait);
}

void ContextCutsceneMapMarker::schedule(int next, double delay)
{
    // Scheduling the state already pending is ignored, so its countdown is not restarted.
    if (stateGoto == next)
        return;
    stateGoto = next;
    stateLeft = delay;
}

void ContextCutsceneMapMarker::tickContents(double time, double dt)
{
    if (state == TRAVELLING)
        travel.tick(time, dt);
    pLadder->layoutAlongPath(galaxyPath, travel.value);
    float heading = 0.0f;
    galaxyPath.evaluate(travel.value, pShip->position, &heading);
    pShip->updateXform();
    pShip->heading = heading;
    const float e = std::clamp(travel.progress, 0.0f, 1.0f);
    // Easing 8 is out and back, so thrust is 0.25 at the start and end of the trip and 1.0 at the
    // middle (e = 0.5).
    const float thrust = 0.25f + 0.75f * InterpolatedValue::interpolate(kThrustEasing, 0.0f, 1.0f, e);
    pShip->thrust.value = pShip->thrust.start = pShip->thrust.target = thrust;
    pShip->thrust.progress = 0.0f;
    KivBase::tick(time, dt);
}

void ContextCutsceneMapMarker::onStateChange()
{
    switch (state) {
    case TRAVELLING:
        // 10 s covers the 8 s trip plus the 2 s rest.
        schedule(CLOSING, kTravelAndRest);
        break;
    case CLOSING:
        closingWipe();
        schedule(DONE, kWipeToEnd);
        break;
    case DONE:
        bFinished = true;
        break;
    default:
        break;
    }
}
