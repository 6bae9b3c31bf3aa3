/*
 * Plays the comet scene. Three eased legs write the ship's position directly while the camera pans
 * in matching linear and ease-out steps. launchComets spawns a staggered row of comets behind the
 * view at 6.001 s, and during the third leg the ship brakes and tumbles. Talk runs until 78 s, the
 * ship accelerates away at 82 s, and the wipe and kEnd close the scene. Each cue lies a thousandth
 * after its second so the first can fire: previousTime starts at 0, and cueFires needs the clock
 * before the step to be below the cue time.
 */
#include "cutscenes/ContextCutsceneComets.h"

#include "cutscenes/CutsceneEvents.h"
#include "cutscenes/CutscenePropComet.h"
#include "cutscenes/CutscenePropSpaceship360.h"
#include "cutscenes/PropSprites.h"
#include "world/StarfieldLayer.h"
#include "core/FormatString.h"
#include "media/BlendCamera.h"
#include "media/KivGraphics.h"
#include "text/Language.h"
#include "world/EffectRandom.h"
#include "world/InterpolatedValue.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr int32_t kLinear = 1;
constexpr int32_t kEaseOut = 3;
// Cosine in and out, of the interpolated values.
constexpr int32_t kValueCosine = 5;
constexpr double kLegSeconds = 4.0;
// Three full turns the other way round while braking.
constexpr float kTumble = -6.0f * std::numbers::pi_v<float>;

// Whether a window [start, end) holds the time.
bool within(double time, double start, double end)
{
    return time >= start && time < end;
}

float cometsHalfWidth()
{
    return float(KivGraphics::active()->designWidth / 2);
}

}  // namespace

ContextCutsceneComets::ContextCutsceneComets()
{
    auto* backdrop = new StarfieldLayer;
    backdrop->pSkin = propSkin(u"starfield:0");
    pProps->addChild(backdrop);
    pShip = new CutscenePropSpaceship360;
    pSpeaker = pShip;
    pShip->heading = 0.0f;
    pProps->addChild(pShip);
}

void ContextCutsceneComets::launchComets()
{
    // From just left of the view, faster than the camera, so they overtake.
    const BlendCamera& camera = *blendCamera();
    // The row starts from the camera target's x plus the camera's z. Each comet sits 100 further
    // left of that: -100, -200, -300 and -400.
    const float leftEdge = camera.target.x + camera.position.z;
    for (int i = 0; i < kCometCount; ++i) {
        // The height is effectRandom() times 100, shifted down by 50.
        const float height = effectRandom() * 100.0f - 50.0f;
        const Vec3 at{leftEdge - 100.0f * float(i + 1), height, 0.0f};
        auto* comet = new CutscenePropComet(at, 0.0f, 1.5f * cometsHalfWidth());
        // Scale shrinks with the index: 0.5, about 0.417, about 0.333 and 0.25 for i from 0 to 3.
        comet->setScaleXY(0.5f - 0.25f * float(i) / 3.0f);
        pProps->addChild(comet);
        CutsceneEvents::tell(time, "prop",
                             formatString(u"comet at %.0f,%.0f scale %.3f", double(at.x), double(at.y),
                                          double(comet->scale.x)));
    }
    // One whoosh plays for the whole group, after every comet is added.
    playSound(u"cometWhoosh");
}

void ContextCutsceneComets::tickContents(double time, double dt)
{
    const float w = cometsHalfWidth();
    const float tf = float(time);
    // ship is a reference, so the legs write the position directly.
    Vec3& ship = pShip->position;

    if (cueAt(0.001))
        panCamera(Vec3{4.0f * w, 0.0f, 0.0f}, kLinear, kLegSeconds);
    if (within(time, 0.001, 4.001)) {
        // First leg: u runs from 0 to 1 over four seconds and the half sine eases it. This takes
        // the ship from -2 to 4 half-widths while the camera pans linearly to 4.
        const float u = std::clamp((tf - 0.001f) * 0.25f, 0.0f, 1.0f);
        const float e = 0.5f * std::sin(std::numbers::pi_v<float> * u + 1.5f * std::numbers::pi_v<float>) + 0.5f;
        ship = Vec3{-2.0f * w + (4.0f * w - -2.0f * w) * e, 0.0f, 0.0f};
    }
    if (cueAt(4.001))
        panCamera(Vec3{8.0f * w, 0.0f, 0.0f}, kLinear, kLegSeconds);
    if (within(time, 4.001, 8.001)) {
        // Second leg: the ship moves linearly from 4 to 8 half-widths over the same four seconds
        // as the camera's linear pan to 8.
        const float u = std::clamp((tf - 4.001f) / (8.001f - 4.001f), 0.0f, 1.0f);
        ship = Vec3{4.0f * w + (8.0f * w - 4.0f * w) * u, 0.0f, 0.0f};
    }
    if (cueAt(6.001))
        launchComets();
    if (cueAt(8.001)) {
        panCamera(Vec3{10.0f * w, 0.0f, 0.0f}, kEaseOut, kLegSeconds);
        pShip->thrust.setTarget(0.25f, 0.0f);
    }
    if (within(time, 8.001, 12.001)) {
        // u is passed to interpolate unclamped; inside the window it stays in [0, 1).
        const float u = (tf - 8.001f) * 0.25f;
        const float c = std::clamp(u, 0.0f, 1.0f);
        // This is an ease-out curve: at u of 0.5, e is 0.75, putting the ship at 9.5 half-widths.
        const float e = 1.0f - (1.0f - c) * (1.0f - c);
        ship = Vec3{8.0f * w + (10.0f * w - 8.0f * w) * e, 0.0f, 0.0f};
        const float v = InterpolatedValue::interpolate(kValueCosine, 0.0f, 1.0f, u);
        // The heading eases twice towards kTumble, first by the cosine curve and then by an
        // ease-out. The window ends before u reaches 1, so the heading keeps the last frame's
        // value until 82.001 resets it to 0.
        pShip->heading = (1.0f - (1.0f - v) * (1.0f - v)) * kTumble;
    }
    if (cueAt(13.001))
        speechBubble(false, text(STR_CUTSCENECOMETS1), 3.0);
    if (cueAt(17.001))
        narrate(0, text(STR_CUTSCENECOMETS2), 3.0);
    if (cueAt(21.001))
        narrate(0, text(STR_CUTSCENECOMETS3), 3.0);
    if (cueAt(25.001))
        speechBubble(false, text(STR_CUTSCENECOMETS4), 2.0);
    if (cueAt(28.001))
        narrate(0, text(STR_CUTSCENECOMETS5), 1.0);
    if (cueAt(30.001))
        narrate(0, text(STR_CUTSCENECOMETS6), 3.0);
    if (cueAt(34.001))
        speechBubble(false, text(STR_CUTSCENECOMETS7), 2.0);
    if (cueAt(37.001))
        narrate(0, text(STR_CUTSCENECOMETS8), 4.0);
    if (cueAt(41.001))
        narrate(0, text(STR_CUTSCENECOMETS9), 4.0);
    if (cueAt(46.001))
        narrate(0, text(STR_CUTSCENECOMETS10), 4.0);
    if (cueAt(51.001))
        speechBubble(false, text(STR_CUTSCENECOMETS11), 3.0);
    if (cueAt(55.001))
        narrate(0, text(STR_CUTSCENECOMETS12), 3.0);
    if (cueAt(61.001))
        narrate(0, text(STR_CUTSCENECOMETS13), 4.0);
    if (cueAt(66.001))
        speechBubble(false, text(STR_CUTSCENECOMETS14), 2.0);
    if (cueAt(69.001))
        narrate(0, text(STR_CUTSCENECOMETS15), 4.0);
    if (cueAt(74.001))
        narrate(0, text(STR_CUTSCENECOMETS16), 3.0);
    if (cueAt(78.001))
        speechBubble(false, text(STR_CUTSCENECOMETS17), 3.0);
    if (cueAt(82.001)) {
        pShip->thrust.setTarget(1.0f, 0.0f);
        // The heading resets to 0 as full thrust returns.
        pShip->heading = 0.0f;
    }
    if (within(time, 82.001, 84.001)) {
        const float u = std::clamp((tf - 82.001f) * 0.5f, 0.0f, 1.0f);
        // Squaring u accelerates the ship from 10 to 12 half-widths over two seconds; halfway
        // through the time it has covered a quarter of the distance.
        ship = Vec3{10.0f * w + (12.0f * w - 10.0f * w) * u * u, 0.0f, 0.0f};
    }
    if (cueAt(85.001)) {
        closingWipe();
        fadeOutMusic();
    }
    if (cueAt(kEnd))
        bFinished = true;
    // Applies the position and heading written directly above.
    pShip->updateXform();
    KivBase::tick(time, dt);
}
