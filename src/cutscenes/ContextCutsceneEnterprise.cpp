/*
 * Plays the starship scene. The constructor lays a two-point climb route, adds a starfield, the
 * ship and the starship, and gives the ship hyperspace thrust. It also drops the camera far below
 * and starts a ten-second ease-out pan back to the origin. tickContents bobs the starship right of
 * centre and places the ship along the route during the climb window. It then plays the engine at
 * 1.001 s, shows eight crew bubbles from fixed offsets, and closes with the wipe, the fade and
 * kEnd. No speaker is set, so bubbles go through bubbleAt rather than speechBubble; no music is
 * set, so the current track continues.
 */
#include "cutscenes/ContextCutsceneEnterprise.h"

#include "cutscenes/CutsceneEvents.h"
#include "cutscenes/CutscenePropSpaceship360.h"
#include "cutscenes/PropSprites.h"
#include "cutscenes/ShipRoute.h"
#include "world/StarfieldLayer.h"
#include "media/BlendCamera.h"
#include "media/KivGraphics.h"
#include "text/Language.h"
#include "world/GameObject.h"

namespace {

// Ease out, 1 - (1 - p)^2: the view rushes up, then settles.
constexpr int32_t kEnterprisePanEasing = 3;
constexpr double kEnterprisePanSeconds = 10.0;
constexpr float kHyperspaceThrust = 2.0f;
constexpr double kBubbleSeconds = 3.0;

// Where the crew speaks from, around the starship's resting place: the
// captain up on the left, one officer above, another on the right.
const Vec3 kCaptain{-50.0f, 45.0f, 0.0f};
const Vec3 kAbove{10.0f, 40.0f, 0.0f};
const Vec3 kRight{80.0f, -10.0f, 0.0f};

float enterpriseHalfWidth()
{
    return float(KivGraphics::active()->designWidth / 2);
}

}  // namespace

ContextCutsceneEnterprise::ContextCutsceneEnterprise()
{
    const float w = enterpriseHalfWidth();
    const float h = float(KivGraphics::active()->designHeight / 2);
    // One long, nearly straight climb from far below to above the top edge.
    addRoutePoints(path, {
                             {{-0.9f * w, -15.75f * h, 0.0f}, {200.0f, 200.0f, 0.0f}},
                             {{0.0f, 2.0f * h, 0.0f}, {200.0f, 200.0f, 0.0f}},
                         });

    auto* backdrop = new StarfieldLayer;
    backdrop->pSkin = propSkin(u"starfield:0");
    pProps->addChild(backdrop);
    pShip = new CutscenePropSpaceship360;
    // Thrust is set once here and never changed, so it stays at 2 for the whole scene.
    pShip->thrust.setTarget(kHyperspaceThrust, 0.0f);
    pProps->addChild(pShip);
    pEnterprise = new Renderable;
    pEnterprise->pSkin = propSkin(u"enterprise:0");
    pProps->addChild(pEnterprise);

    BlendCamera* camera = blendCamera();
    // jumpTo keeps the camera's z, which panCamera then reuses for its cue. The pan runs from 24
    // half-heights below up to the origin.
    camera->jumpTo(Vec3{0.0f, -24.0f * h, camera->position.z});
    panCamera(Vec3{0.0f, 0.0f, 0.0f}, kEnterprisePanEasing, kEnterprisePanSeconds);
}

void ContextCutsceneEnterprise::enterpriseSpeechBubble(const Vec3& offset, const std::u16string& text,
                                                       double seconds)
{
    // Offsets are measured from 0.3 half-widths right of centre, where the starship bobs. With w
    // of 320, the captain's bubble sits at (46, 45). Only a leftward offset, the captain's,
    // mirrors the bubble.
    const Vec3 at{0.3f * enterpriseHalfWidth() + offset.x, offset.y, offset.z};
    bubbleAt(at, offset.x < 0.0f, text, seconds);
}

void ContextCutsceneEnterprise::tickContents(double time, double dt)
{
    // The starship bobs about the same resting point the bubbles use.
    placeBobbing(*pEnterprise, 0.3f * enterpriseHalfWidth(), 0.0f, time);
    if (time >= kClimbStart && time <= kClimbEnd) {
        // share runs from 0 at 0.001 s to 1 at 10.001 s, so at 5.001 s the ship is halfway along
        // the route. Outside the window the ship keeps its last placement.
        const float share = (float(time) - float(kClimbStart)) / 10.0f;
        placeShipOnRoute(*pShip, path, share);
    }

    if (cueAt(1.001)) {
        // playSoundOnClient is not playSound, so the sound is reported here.
        CutsceneEvents::tell(time, "sound", u"hyperspaceEngine");
        playSoundOnClient(u"hyperspaceEngine");
    }
    if (cueAt(10.001))
        enterpriseSpeechBubble(kCaptain, text(STR_CUTSCENEENTERPRISE1), kBubbleSeconds);
    if (cueAt(14.001))
        enterpriseSpeechBubble(kCaptain, text(STR_CUTSCENEENTERPRISE2), kBubbleSeconds);
    if (cueAt(17.001))
        enterpriseSpeechBubble(kAbove, text(STR_CUTSCENEENTERPRISE3), kBubbleSeconds);
    if (cueAt(20.001))
        enterpriseSpeechBubble(kCaptain, text(STR_CUTSCENEENTERPRISE4), kBubbleSeconds);
    if (cueAt(23.001))
        enterpriseSpeechBubble(kRight, text(STR_CUTSCENEENTERPRISE5), kBubbleSeconds);
    if (cueAt(26.001))
        enterpriseSpeechBubble(kCaptain, text(STR_CUTSCENEENTERPRISE6), kBubbleSeconds);
    if (cueAt(29.001))
        enterpriseSpeechBubble(kAbove, text(STR_CUTSCENEENTERPRISE7), kBubbleSeconds);
    if (cueAt(32.001))
        enterpriseSpeechBubble(kCaptain, text(STR_CUTSCENEENTERPRISE8), kBubbleSeconds);
    if (cueAt(37.001)) {
        closingWipe();
        fadeOutMusic();
    }
    // The scene finishes two seconds after the wipe.
    if (cueAt(kEnd))
        bFinished = true;
    KivBase::tick(time, dt);
}
