/*
 * Sets up a starfield, the ship, the sun, the earth and a space burger, with the camera a screen's
 * width left of the earth, then drives everything from tickContents as cues and time windows read
 * off the scene clock. The ship's x is set every tick, first from the one-minute drift and, from
 * 92 seconds, from the return flight, which overrides it. The eggs exist only between kEggsAt and
 * kSplatAt: flyEggs moves them, and splat removes both and clears their pointers.
 */
#include "cutscenes/ContextCutsceneIntro2.h"

#include "cutscenes/CutsceneEvents.h"
#include "cutscenes/CutscenePropFlareSmall.h"
#include "cutscenes/CutscenePropSpaceBurger.h"
#include "cutscenes/CutscenePropSpaceship360.h"
#include "cutscenes/CutscenePropSun.h"
#include "cutscenes/PropSprites.h"
#include "world/StarfieldLayer.h"
#include "media/BlendCamera.h"
#include "media/KivGraphics.h"
#include "text/StringId.h"
#include "world/GlassSplat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kIntro2Linear = 1;
constexpr int kIntro2SineInOut = 6;
// Each thrust change of the ship takes two seconds.
constexpr float kThrustRate = 0.5f;
// The earth sits this much nearer the camera than the scene's plane.
constexpr float kEarthNearer = 100.0f;
// The burger stands 2.25 half widths right of the earth, a little past the first pan's stop at two
// half widths.
constexpr float kBurgerDistance = 2.25f;

int intro2HalfWidth()
{
    return KivGraphics::active()->designWidth / 2;
}

int intro2HalfHeight()
{
    return KivGraphics::active()->designHeight / 2;
}

Vec3 lerp(const Vec3& from, const Vec3& to, float c)
{
    return Vec3{from.x + (to.x - from.x) * c, from.y + (to.y - from.y) * c, from.z + (to.z - from.z) * c};
}

}  // namespace

ContextCutsceneIntro2::ContextCutsceneIntro2()
{
    auto* backdrop = new StarfieldLayer;
    backdrop->setSkin(propSkin(u"starfield:0"));
    pProps->addChild(backdrop);

    pShip = new CutscenePropSpaceship360;
    pShip->thrust.rate = kThrustRate;
    pSpeaker = pShip;
    pProps->addChild(pShip);

    pProps->addChild(new CutscenePropSun);

    // Nearer the camera, the earth's middle still shows on the bottom edge.
    const float cameraZ = blendCamera()->position.z;
    // This factor pushes the earth's y down to make up for its depth. For a camera z of 400 it is
    // 1.25, so with a half height of 300 the earth sits at y −375.
    const float nearer = (cameraZ + kEarthNearer) / cameraZ;
    auto* earth = new Renderable;
    earth->setSkin(propSkin(u"earth:0"));
    earth->setPosition(Vec3{0.0f, -float(intro2HalfHeight()) * nearer, -kEarthNearer});
    pProps->addChild(earth);

    auto* burger = new CutscenePropSpaceBurger;
    burger->setPosition(Vec3{float(intro2HalfWidth()) * kBurgerDistance, 0.0f, 0.0f});
    pProps->addChild(burger);

    // The camera starts at −2 half widths, about one screen width left of the earth.
    blendCamera()->jumpTo(Vec3{-2.0f * float(intro2HalfWidth()), 0.0f, cameraZ});
}

void ContextCutsceneIntro2::tickContents(double time, double dt)
{
    const float tf = float(time);
    const float width = float(KivGraphics::active()->designWidth);
    const float rightOfEarth = float(2 * intro2HalfWidth());
    // The ship drifts right for a minute, slowing as it goes.
    const float drift = std::sin(0.5f * std::numbers::pi_v<float> * std::clamp((tf - 0.1f) / 60.0f, 0.0f, 1.0f));
    // The ship stops kShipTravelShort short of the width; at 30.1 seconds the drift is sin(π/4) ≈
    // 0.707 of that.
    pShip->setPosition(Vec3{(width - kShipTravelShort) * drift, kShipHeight, 0.0f});

    if (cueAt(0.1))
        panCamera(Vec3{rightOfEarth, 0.0f, 0.0f}, kIntro2Linear, 60.0);
    if (cueAt(1.1))
        narrate(0, text(STR_CUTSCENEINTRO2X1), 3.0);
    if (cueAt(5.1))
        narrate(0, text(STR_CUTSCENEINTRO2X2), 4.0);
    if (cueAt(10.1))
        narrate(0, text(STR_CUTSCENEINTRO2X3), 4.0);
    if (cueAt(kEggsAt)) {
        for (Renderable** egg : {&pEgg1, &pEgg2}) {
            *egg = new Renderable;
            (*egg)->setSkin(propSkin(u"introEgg:0"));
            pProps->addChild(*egg);
        }
    }
    // Guarded by pEgg1 because splat clears both pointers at kSplatAt.
    if (during(kEggsAt, kSplatAt) && pEgg1)
        flyEggs(dt);
    // Checked so the splat happens only when the eggs were made.
    if (cueAt(kSplatAt) && pEgg2)
        splat();
    if (cueAt(44.0))
        narrate(0, text(STR_CUTSCENEINTRO2X4), 3.0);
    if (cueAt(52.0))
        narrate(0, text(STR_CUTSCENEINTRO2X5), 5.0);
    if (cueAt(55.0))
        pShip->thrust.setTarget(0.25f, 0.0f);
    if (cueAt(60.0))
        speechBubble(true, text(STR_CUTSCENEINTRO2X6), 5.0);
    if (cueAt(65.0))
        narrate(0, text(STR_CUTSCENEINTRO2X7), 3.0);
    if (cueAt(66.0))
        panCamera(Vec3{float(intro2HalfWidth() / 2), 0.0f, 0.0f}, kIntro2SineInOut, 3.0);
    if (cueAt(69.0))
        pProps->addChild(new CutscenePropFlareSmall(Vec3{-100.0f, 100.0f, 0.0f}));
    if (cueAt(70.0))
        panCamera(Vec3{rightOfEarth, 0.0f, 0.0f}, kIntro2SineInOut, 3.0);
    if (cueAt(73.0))
        narrate(0, text(STR_CUTSCENEINTRO2X8), 3.0);
    if (cueAt(77.0))
        narrate(0, text(STR_CUTSCENEINTRO2X9), 3.0);
    if (cueAt(81.0))
        narrate(0, text(STR_CUTSCENEINTRO2X10), 3.0);
    if (cueAt(84.0))
        speechBubble(true, text(STR_CUTSCENEINTRO2X11), 3.0);
    if (cueAt(87.0))
        narrate(0, text(STR_CUTSCENEINTRO2X12), 3.0);
    if (cueAt(90.0))
        speechBubble(true, text(STR_CUTSCENEINTRO2X13), 3.0);
    // The ship turns round to face left, then flies back to the earth.
    if (during(91.0, 92.0))
        pShip->heading = std::numbers::pi_v<float> * (0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * (tf - 91.0f)));
    // The half-cosine above turns the heading from 0 to π across the second before, passing π/2 at
    // 91.5, so full thrust comes on after the turn.
    if (cueAt(92.0))
        pShip->thrust.setTarget(1.0f, 0.0f);
    if (during(92.0, 97.0)) {
        // The flight eases in from rest. At 94.5 seconds back is 1 − cos(π/4) ≈ 0.29, and at 97 it
        // reaches 1, which takes x to 0.
        const float back = 1.0f - std::cos(0.5f * std::numbers::pi_v<float> * windowClamped(92.0f, 5.0f));
        // This runs after the drift at the top of the tick, so this position is the one that
        // holds.
        pShip->setPosition(Vec3{(width - kShipTravelShort) * (1.0f - back), kShipHeight, 0.0f});
    }
    if (cueAt(kWipeAt))
        closingWipe();
    if (cueAt(kEndAt))
        bFinished = true;
    KivBase::tick(time, dt);
}

// Both eggs come out of the distance at the top of the screen and grow from
// nothing; the second one reaches full size just as it hits the glass.
void ContextCutsceneIntro2::flyEggs(double dt)
{
    const float u = windowProgress(float(kEggsAt), 5.0f);
    const float c = std::clamp(u, 0.0f, 1.0f);
    const float w = float(intro2HalfWidth());
    const Vec3 top{0.0f, float(intro2HalfHeight()), 0.0f};

    // The first egg ends one screen width left and half the half height up, at half the second
    // egg's size.
    pEgg1->position = lerp(top, Vec3{-2.0f * w, float(intro2HalfHeight() / 2), 0.0f}, c);
    pEgg1->rotation.z = float(2.0 * time);
    pEgg1->setScaleXY(0.5f * u * u);

    pEgg2->position = lerp(top, Vec3{-w, 0.0f, 0.0f}, c);
    // The spin is summed from dt and speeds up from 3 to 8 radians a second as u grows.
    pEgg2->rotation.z -= (3.0f + 5.0f * u * u) * float(dt);
    // Only c is clamped. u squared sets the size, which reaches 1 when the five-second window ends
    // at kSplatAt.
    pEgg2->setScaleXY(u * u);
}

void ContextCutsceneIntro2::splat()
{
    CutsceneEvents::tell(time, "sound", u"eggSplat");
    // The splat appears where the second egg last stood.
    pProps->addChild(new GlassSplat(pEgg2->position, kSplatSize));
    pEgg1->bDead = true;
    // Both pointers are cleared next, so the egg checks in tickContents skip them from here on.
    pEgg2->bDead = true;
    pEgg1 = nullptr;
    pEgg2 = nullptr;
}
