/*
 * Sets up the star, its sign, a zero-sized frying pan and the ship at a steady faint thrust, then
 * runs a cue timeline each tick. The hum plays on beamChannel: the first thin beam starts it, each
 * beam retunes it through tuneBeam, and stopBeamSound stops it when the pan goes and again from
 * the destructor. Each beam is also told to CutsceneEvents as a sound event. From kThickBeamAt to
 * kPanGoneAt, holdPanAt keeps the pan in front of the ship with the thick beam's end on it, so
 * pBeam must already exist.
 */
#include "cutscenes/ContextCutsceneIntro4.h"

#include "core/FormatString.h"
#include "core/ResourceManager.h"
#include "cutscenes/CutsceneEvents.h"
#include "cutscenes/CutscenePropBlackHole.h"
#include "cutscenes/CutscenePropFryingPan.h"
#include "cutscenes/CutscenePropIntroPlimStar.h"
#include "cutscenes/CutscenePropSpaceship360.h"
#include "cutscenes/CutscenePropTaperBeamPlim.h"
#include "cutscenes/PropSprites.h"
#include "world/StarfieldLayer.h"
#include "media/AudioMixer.h"
#include "media/KivAudio.h"
#include "media/KivGraphics.h"
#include "media/Sound.h"
#include "media/SoundStream.h"
#include "text/StringId.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kIntro4SineInOut = 6;
constexpr float kThickBeamWidth = 2.0f;

int intro4HalfWidth()
{
    return KivGraphics::active()->designWidth / 2;
}

int intro4HalfHeight()
{
    return KivGraphics::active()->designHeight / 2;
}

Sound* beamSound()
{
    return static_cast<Sound*>(ResourceManager::active()->find(true, u"plimBeamSound"));
}

}  // namespace

// The channel is built from the beam sound looked up here.
ContextCutsceneIntro4::ContextCutsceneIntro4() : beamChannel(beamSound())
{
    pMusic = static_cast<SoundStream*>(ResourceManager::active()->find(true, u"musicPlim"));
    const float w = float(intro4HalfWidth());

    auto* backdrop = new StarfieldLayer;
    backdrop->setSkin(propSkin(u"starfield:0"));
    pProps->addChild(backdrop);

    pStar = new CutscenePropIntroPlimStar(0);
    pStar->position = Vec3{w * -0.5f, 0.0f, 0.0f};
    pStar->setScale(Vec3{-1.0f, 1.0f, 1.0f});
    pProps->addChild(pStar);

    pUnderConstruction = new Renderable;
    pUnderConstruction->setSkin(propSkin(u"underConstruction:0"));
    pProps->addChild(pUnderConstruction);

    pFryingPan = new CutscenePropFryingPan;
    pProps->addChild(pFryingPan);
    pFryingPan->rotation.z = std::numbers::pi_v<float> / 2.0f;
    // Scale 0 keeps the pan at zero size until it grows out at kPanOutAt.
    pFryingPan->setScaleXY(0.0f);

    pShip = new CutscenePropSpaceship360;
    pShip->heading = std::numbers::pi_v<float>;
    pShip->position = Vec3{w * 0.5f, kShipHeight, 0.0f};
    // With value, start and target all 0.25, the thrust has nothing to move between until a new
    // target is set.
    pShip->thrust.value = pShip->thrust.start = pShip->thrust.target = 0.25f;
    pShip->thrust.progress = 0.0f;
    // The transform is refreshed after the direct writes to heading and position.
    pShip->updateXform();
    pSpeaker = pShip;
    pProps->addChild(pShip);
}

ContextCutsceneIntro4::~ContextCutsceneIntro4()
{
    stopBeamSound();
}

void ContextCutsceneIntro4::tickContents(double time, double dt)
{
    const float w = float(intro4HalfWidth());
    pUnderConstruction->setPosition(
        Vec3{w * -0.1f, 4.0f * float(std::cos(time)) + float(-intro4HalfHeight() / 2), 0.0f});

    if (cueAt(1.0))
        pStar->moveMiddleTo(Vec3{-30.0f, 55.0f, 0.0f});
    if (cueAt(3.0))
        speechBubble(false, text(STR_CUTSCENEINTRO4X1), 3.0);
    if (cueAt(7.0))
        speechBubble(false, text(STR_CUTSCENEINTRO4X2), 3.0);
    if (cueAt(11.0)) {
        // White to magenta in two seconds.
        pStar->middleTint.setTarget(1.0f, 0.0f);
        narrate(0, text(STR_CUTSCENEINTRO4X3), 3.0);
    }
    if (cueAt(14.0))
        playSound(u"plimBeamCharge");
    if (cueAt(15.3)) {
        shootThinBeam(Vec3{115.0f, 115.0f, 0.0f}, 0.5f);
        CutsceneEvents::tell(time, "sound", u"plimBeamSound");
        // The event is told either way; the local channel plays only when soundsHere agrees.
        if (soundsHere())
            beamChannel.play();
    }
    // The pitch rises by 0.1 per beam, from 0.5 at 15.3 seconds to 0.9 at 19.3.
    if (cueAt(16.3))
        shootThinBeam(Vec3{103.0f, 44.0f, 0.0f}, 0.6f);
    if (cueAt(17.3))
        shootThinBeam(Vec3{42.0f, 166.0f, 0.0f}, 0.7f);
    if (cueAt(18.3))
        shootThinBeam(Vec3{11.0f, 50.0f, 0.0f}, 0.8f);
    if (cueAt(19.3)) {
        shootThinBeam(Vec3{-25.0f, 130.0f, 0.0f}, 0.9f);
        narrate(0, text(STR_CUTSCENEINTRO4X4), 2.0);
    }
    if (cueAt(kPanOutAt))
        playSound(u"loseClothing");
    // The pan comes out in front of the ship.
    if (during(kPanOutAt, 21.8)) {
        // Over half a second the pan slides out with ease-out e = 1 − (1 − c)², so at c = 0.5 it
        // is 75 × 0.75 ≈ 56 in front of the ship. Its scale follows the unclamped u.
        const float u = windowProgress(float(kPanOutAt), 0.5f);
        const float c = std::clamp(u, 0.0f, 1.0f);
        const float e = 1.0f - (1.0f - c) * (1.0f - c);
        const Vec3& ship = pShip->position;
        pFryingPan->position = Vec3{ship.x - 75.0f * e, ship.y, ship.z};
        pFryingPan->setScaleXY(u);
    }
    if (cueAt(kThickBeamAt)) {
        pBeam = new CutscenePropTaperBeamPlim;
        pBeam->width = kThickBeamWidth;
        // The thick beam runs from the focus to wherever the pan now is.
        pBeam->setEndpoints(kFocus, pFryingPan->position);
        pProps->addChild(pBeam);
        tuneBeam(1.25f);
    }
    if (cueAt(24.3))
        panCamera(Vec3{w * 1.5f, 0.0f, 0.0f}, kIntro4SineInOut, 5.0);
    // The beam pushes the ship back, the pan closing in on it.
    if (during(24.3, kHoleAt)) {
        // Ship x eases in from 0.5 to 1 half width. The pan's offset goes from −75 to −15, closing
        // on the ship and ending on the −15 the next window holds, with no jump.
        const float c = windowClamped(24.3f, 5.0f);
        pShip->setPosition(Vec3{w * 0.5f + (w - w * 0.5f) * c * c, kShipHeight, 0.0f});
        holdPanAt(60.0f * c - 75.0f);
    }
    if (cueAt(25.3))
        narrate(0, text(STR_CUTSCENEINTRO4X5), 3.0);
    if (cueAt(kHoleAt)) {
        // Drawn under the ship.
        pProps->insertChildBefore(new CutscenePropBlackHole(Vec3{2.0f * w, kShipHeight, 0.0f}), pShip);
        narrate(0, text(STR_CUTSCENEINTRO4X6), 3.0);
    }
    // The hole pulls the ship in, pan first.
    if (during(kHoleAt, 34.3)) {
        // The ship moves linearly from one to two half widths and reaches the hole's centre at
        // 34.3 seconds.
        const float c = windowClamped(float(kHoleAt), 5.0f);
        pShip->setPosition(Vec3{w + (2.0f * w - w) * c, kShipHeight, 0.0f});
        holdPanAt(-15.0f);
    }
    if (cueAt(33.3))
        narrate(0, text(STR_CUTSCENEINTRO4X7), 3.0);
    // pBeam is set by now, since kThickBeamAt comes first.
    if (cueAt(kPanGoneAt)) {
        pFryingPan->bDead = true;
        pBeam->bDead = true;
        CutsceneEvents::tell(time, "sound", u"plimBeamSound stop");
        stopBeamSound();
    }
    if (cueAt(37.3))
        narrate(0, text(STR_CUTSCENEINTRO4X8), 3.0);
    // Three and a half turns, shrinking to nothing.
    if (during(37.3, 40.3)) {
        const float u = windowProgress(37.3f, 3.0f);
        // The heading runs from π to 8π while the scale falls to 0 at 40.3 seconds.
        pShip->heading = std::numbers::pi_v<float> + 7.0f * std::numbers::pi_v<float> * u;
        pShip->setScaleXY(1.0f - u);
    }
    if (cueAt(kWipeAt)) {
        closingWipe();
        fadeOutMusic();
    }
    if (cueAt(kEndAt))
        bFinished = true;
    KivBase::tick(time, dt);
}

void ContextCutsceneIntro4::shootThinBeam(const Vec3& fromStar, float pitch)
{
    const Vec3& star = pStar->position;
    auto* beam = new CutscenePropTaperBeamPlim;
    // Offsets are added to the star's position, so each beam starts from a fixed point on the
    // star.
    beam->setEndpoints(Vec3{star.x + fromStar.x, star.y + fromStar.y, star.z + fromStar.z}, kFocus);
    pProps->addChild(beam);
    tuneBeam(pitch);
}

void ContextCutsceneIntro4::tuneBeam(float pitch)
{
    // The event text carries the pitch to two decimals, for example "plimBeamSound pitch 0.60".
    CutsceneEvents::tell(time, "sound", formatString(u"plimBeamSound pitch %.2f", double(pitch)));
    beamChannel.setFrequency(pitch, 0.0);
}

void ContextCutsceneIntro4::stopBeamSound()
{
    // Does nothing when no mixer is active. Because the destructor also calls it, leaving the
    // scene early still stops the hum.
    if (AudioMixer* mixer = KivAudio::activeMixer())
        mixer->stop(beamChannel.channel);
}

void ContextCutsceneIntro4::holdPanAt(float inFront)
{
    const Vec3& ship = pShip->position;
    pFryingPan->setPosition(Vec3{ship.x + inFront, ship.y, ship.z});
    // Reset after the pan moves so the beam's end keeps up with it.
    pBeam->setEndpoints(kFocus, pFryingPan->position);
}
