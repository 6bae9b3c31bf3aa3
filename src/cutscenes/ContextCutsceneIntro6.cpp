/*
 * Plays the scene as a timeline in tickContents: each tick checks cue times to fire one-shot
 * events and uses during-windows to move the ship frame by frame, then runs the base tick last.
 * openTheHole creates the black hole and starts the hum on humChannel. throwTheShipOut runs on
 * every tick from kShipAt to kHoleClosesAt to place, spin and grow the ship. The constructor
 * builds humChannel from the plasmaMiss sound, and the destructor stops that channel through the
 * active mixer, so the hum ends even if the scene is left early.
 */
#include "cutscenes/ContextCutsceneIntro6.h"

#include "core/ResourceManager.h"
#include "cutscenes/CutsceneEvents.h"
#include "cutscenes/CutscenePropBlackHole.h"
#include "cutscenes/CutscenePropSpaceship360.h"
#include "cutscenes/PropSprites.h"
#include "world/StarfieldLayer.h"
#include "media/AudioMixer.h"
#include "media/KivAudio.h"
#include "media/KivGraphics.h"
#include "media/Sound.h"
#include "text/StringId.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kIntro6SineInOut = 6;
// Ten turns on the way out of the hole.
constexpr float kTenTurns = 20.0f * std::numbers::pi_v<float>;

int intro6HalfWidth()
{
    return KivGraphics::active()->designWidth / 2;
}

Sound* humSound()
{
    return static_cast<Sound*>(ResourceManager::active()->find(true, u"plasmaMiss"));
}

}  // namespace

ContextCutsceneIntro6::ContextCutsceneIntro6() : humChannel(humSound())
{
    auto* backdrop = new StarfieldLayer;
    backdrop->setSkin(propSkin(u"starfield:0"));
    pProps->addChild(backdrop);
}

ContextCutsceneIntro6::~ContextCutsceneIntro6()
{
    // The channel is stopped only when a mixer is active; with none there is nothing to stop.
    if (AudioMixer* mixer = KivAudio::activeMixer())
        mixer->stop(humChannel.channel);
}

void ContextCutsceneIntro6::tickContents(double time, double dt)
{
    const float w = float(intro6HalfWidth());
    if (cueAt(kHoleAt))
        openTheHole();
    if (cueAt(kShipAt)) {
        pShip = new CutscenePropSpaceship360;
        pShip->heading = std::numbers::pi_v<float>;
        // Start, value and target are all 0.25 with progress 0, so the thrust holds at 0.25 with
        // no ramp until the setTarget at 45 s.
        pShip->thrust.value = pShip->thrust.start = pShip->thrust.target = 0.25f;
        pShip->thrust.progress = 0.0f;
        // pShip is also the speaker, so the speech bubbles from 19 s on attach to it.
        pSpeaker = pShip;
        pProps->addChild(pShip);
        // The camera pans 2w right over 5 s, the same span in which throwTheShipOut carries the
        // ship to 2w, so the ship ends near the middle of the view.
        panCamera(Vec3{2.0f * w, 0.0f, 0.0f}, kIntro6SineInOut, 5.0);
    }
    // The pShip check keeps the per-frame motion from touching a ship that has not been created.
    if (during(kShipAt, kHoleClosesAt) && pShip)
        throwTheShipOut();
    if (cueAt(kHoleClosesAt)) {
        if (pBlackHole)
            pBlackHole->bDead = true;
        CutsceneEvents::tell(time, "sound", u"plasmaMiss fade out");
        // The hum fades to silence over 1 s rather than stopping at once.
        humChannel.setVolume(0.0f, 1.0);
        narrate(0, text(STR_CUTSCENEINTRO6X1), 3.0);
    }
    if (cueAt(15.0))
        narrate(0, text(STR_CUTSCENEINTRO6X2), 3.0);
    if (cueAt(19.0))
        speechBubble(false, text(STR_CUTSCENEINTRO6X3), 2.0);
    if (cueAt(22.0))
        narrate(0, text(STR_CUTSCENEINTRO6X4), 2.0);
    if (cueAt(25.0))
        narrate(0, text(STR_CUTSCENEINTRO6X5), 3.0);
    if (cueAt(29.0))
        narrate(0, text(STR_CUTSCENEINTRO6X6), 4.0);
    if (cueAt(34.0))
        narrate(0, text(STR_CUTSCENEINTRO6X7), 4.0);
    if (cueAt(39.0))
        speechBubble(false, text(STR_CUTSCENEINTRO6X8), 2.0);
    if (cueAt(41.0))
        speechBubble(false, text(STR_CUTSCENEINTRO6X9), 2.0);
    if (cueAt(43.0))
        speechBubble(false, text(STR_CUTSCENEINTRO6X10), 2.0);
    if (pShip && cueAt(45.0))
        pShip->thrust.setTarget(1.0f, 0.0f);
    // Off to the right, out of the view...
    if (pShip && during(45.0, 48.0)) {
        // c runs from 0 to 1 over 45–48 s and x = 2w + 2w·c², easing in. For example, c = 0.5
        // gives 2.5w, and the ship ends at 4w, off the right of the view.
        const float c = windowClamped(45.0f, 3.0f);
        pShip->setPosition(Vec3{2.0f * w + (4.0f * w - 2.0f * w) * c * c, 0.0f, 0.0f});
    }
    if (cueAt(47.0))
        narrate(0, text(STR_CUTSCENEINTRO6X11), 3.0);
    // ... and back the other way, across the whole view.
    if (pShip && cueAt(51.0))
        pShip->heading = std::numbers::pi_v<float>;
    if (pShip && during(51.0, 53.0)) {
        // Over 51–53 s, x = 4w·(1 − c²). At 52 s, c = 0.5 gives 3w, and at 53 s the ship reaches
        // 0.
        const float c = std::clamp((float(time) - 51.0f) * 0.5f, 0.0f, 1.0f);
        pShip->setPosition(Vec3{4.0f * w - 4.0f * w * c * c, 0.0f, 0.0f});
    }
    if (cueAt(kWipeAt)) {
        closingWipe();
        fadeOutMusic();
    }
    if (cueAt(kEndAt))
        bFinished = true;
    KivBase::tick(time, dt);
}

// The hole opens with its hum, at half the sound's pitch, swelling in.
void ContextCutsceneIntro6::openTheHole()
{
    pBlackHole = new CutscenePropBlackHole(Vec3{});
    pProps->addChild(pBlackHole);
    CutsceneEvents::tell(time, "sound", u"plasmaMiss");
    humChannel.setFrequency(0.5f, 0.0);
    humChannel.setVolume(0.0f, 0.0);
    humChannel.setVolume(1.0f, 1.0);
    if (soundsHere())
        humChannel.play();
}

// Out of the hole's centre to the right, growing from nothing and spinning
// ten turns to end facing right.
void ContextCutsceneIntro6::throwTheShipOut()
{
    const float u = windowProgress(float(kShipAt), 5.0f);
    const float c = std::clamp(u, 0.0f, 1.0f);
    const float e = 1.0f - (1.0f - c) * (1.0f - c);
    pShip->position = Vec3{2.0f * float(intro6HalfWidth()) * e, 0.0f, 0.0f};
    pShip->heading = kTenTurns * u - kTenTurns;
    pShip->setScaleXY(1.0f - (1.0f - u) * (1.0f - u));
}
