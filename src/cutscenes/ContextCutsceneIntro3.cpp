/*
 * Places a mirrored star far left with a construction sign, the ship and a doubled sun, with the
 * camera one half width left of the origin, then runs a cue timeline each tick. The sign bobs, and
 * from 1 to 5 seconds the ship flies left; both positions are recomputed from the clock. The
 * star's gaze moves between three fixed points. The boss exists only from kBossAt: it is made
 * there at size 0, and bringTheBoss then moves and grows it every tick.
 */
#include "cutscenes/ContextCutsceneIntro3.h"

#include "core/ResourceManager.h"
#include "cutscenes/CutsceneEvents.h"
#include "cutscenes/CutscenePropIntroBoss.h"
#include "cutscenes/CutscenePropIntroPlimStar.h"
#include "cutscenes/CutscenePropSpaceship360.h"
#include "cutscenes/CutscenePropSun.h"
#include "cutscenes/PropSprites.h"
#include "world/StarfieldLayer.h"
#include "media/BlendCamera.h"
#include "media/KivGraphics.h"
#include "media/SoundStream.h"
#include "text/StringId.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kIntro3SineInOut = 6;

int intro3HalfWidth()
{
    return KivGraphics::active()->designWidth / 2;
}

int intro3HalfHeight()
{
    return KivGraphics::active()->designHeight / 2;
}

// Where the star's eye looks, in the star's own (mirrored) units.
const Vec3 kLookUp{-30.0f, 55.0f, 0.0f};
const Vec3 kLookDown{-46.0f, -75.0f, 0.0f};
const Vec3 kLookAway{55.0f, 57.0f, 0.0f};

}  // namespace

ContextCutsceneIntro3::ContextCutsceneIntro3()
{
    const float w = float(intro3HalfWidth());
    auto* backdrop = new StarfieldLayer;
    backdrop->setSkin(propSkin(u"starfield:0"));
    pProps->addChild(backdrop);

    pStar = new CutscenePropIntroPlimStar(0);
    pStar->position = Vec3{w * -4.5f, 0.0f, 0.0f};
    // Mirrored in x, which is why the look targets above are in mirrored units.
    pStar->setScale(Vec3{-1.0f, 1.0f, 1.0f});
    pProps->addChild(pStar);

    pUnderConstruction = new Renderable;
    pUnderConstruction->setSkin(propSkin(u"underConstruction:0"));
    pProps->addChild(pUnderConstruction);

    pShip = new CutscenePropSpaceship360;
    // Heading π faces the ship left, toward the star.
    pShip->heading = std::numbers::pi_v<float>;
    pSpeaker = pShip;
    pProps->addChild(pShip);

    auto* sun = new CutscenePropSun;
    sun->setScaleXY(2.0f);
    pProps->addChild(sun);

    blendCamera()->jumpTo(Vec3{-w, 0.0f, blendCamera()->position.z});
}

void ContextCutsceneIntro3::tickContents(double time, double dt)
{
    const float w = float(intro3HalfWidth());
    // The sign bobs gently beside the star.
    pUnderConstruction->setPosition(
        Vec3{w * -4.1f, 4.0f * float(std::cos(time)) + float(-intro3HalfHeight() / 2), 0.0f});

    if (during(1.0, 5.0)) {
        // Half-cosine ease over four seconds: x runs from 0 to −3.5 half widths, and at 3 seconds
        // s is 0.5, so x is −1.75 half widths.
        const float s = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * windowClamped(1.0f, 4.0f));
        pShip->setPosition(Vec3{w * -3.5f * s, kShipHeight, 0.0f});
    }
    if (cueAt(3.0)) {
        // The camera pans from −1 to −4 half widths over six seconds and ends half a width right
        // of the star.
        panCamera(Vec3{-4.0f * w, 0.0f, 0.0f}, kIntro3SineInOut, 6.0);
        pShip->thrust.setTarget(0.25f, 0.5f);
    }
    if (cueAt(4.0))
        stopTheMusic();
    if (cueAt(10.0)) {
        speechBubble(false, text(STR_CUTSCENEINTRO3X1), 3.0);
        // The star's theme starts with the ship's line, six seconds after the scratch.
        switchMusic(static_cast<SoundStream*>(ResourceManager::active()->find(true, u"musicPlim")));
    }
    if (cueAt(13.0))
        pStar->moveMiddleTo(kLookUp);
    if (cueAt(15.0))
        pStar->moveMiddleTo(kLookDown);
    if (cueAt(15.75))
        pStar->moveMiddleTo(kLookUp);
    if (cueAt(17.75))
        narrate(0, text(STR_CUTSCENEINTRO3X2), 2.5);
    if (cueAt(20.25)) {
        narrate(0, text(STR_CUTSCENEINTRO3X3), 5.0);
        pStar->moveMiddleTo(kLookAway);
    }
    if (cueAt(25.25)) {
        narrate(0, text(STR_CUTSCENEINTRO3X4), 4.0);
        pStar->moveMiddleTo(kLookUp);
    }
    if (cueAt(30.25)) {
        narrate(0, text(STR_CUTSCENEINTRO3X5), 3.0);
        pStar->moveMiddleTo(kLookDown);
    }
    if (cueAt(kBossAt)) {
        pBoss = new CutscenePropIntroBoss;
        // Made tilted and at size 0, and it keeps that size until bringTheBoss starts a second
        // later.
        pBoss->rotation.z = -std::numbers::pi_v<float> / 8.0f;
        pBoss->size = 0.0f;
        pProps->addChild(pBoss);
        pStar->moveMiddleTo(kLookUp);
    }
    // The window ends with the scene, so the boss is still moving under the closing wipe.
    if (during(35.25, 45.25) && pBoss)
        bringTheBoss();
    if (cueAt(38.25))
        narrate(0, text(STR_CUTSCENEINTRO3X6), 3.0);
    if (cueAt(kWipeAt))
        closingWipe();
    if (cueAt(kEndAt))
        bFinished = true;
    KivBase::tick(time, dt);
}

// A record scratched to a stop: the music is gone at once, then the scratch.
void ContextCutsceneIntro3::stopTheMusic()
{
    // A 0.1-second fade makes the music seem to cut before the scratch plays.
    fadeOutMusic(0.1);
    playSound(u"needleScratch");
}

// From beside the star to just in front of the ship, speeding up on the way
// while it grows to full size.
void ContextCutsceneIntro3::bringTheBoss()
{
    const float c = windowClamped(35.25f, 10.0f);
    const Vec3& star = pStar->position;
    const Vec3& ship = pShip->position;
    // Both ends are read each tick, so the path follows the star and the ship where they stand.
    const Vec3 from{star.x + 113.0f, star.y - 16.0f, star.z};
    const Vec3 to{ship.x - 50.0f, ship.y, ship.z};
    // Ease-in: e = 1 − cos(πc/2) speeds the boss up, so at c = 0.5 it is only ≈ 0.29 of the way.
    const float e = 1.0f - std::cos(0.5f * std::numbers::pi_v<float> * c);
    pBoss->anchor = Vec3{from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e, from.z + (to.z - from.z) * e};
    // Ease-out size: at c = 0.5 it is already 0.75, and it reaches 1 at c = 1.
    pBoss->size = 1.0f - (1.0f - c) * (1.0f - c);
}
