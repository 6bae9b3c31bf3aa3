/*
 * Plays the arrival scene. The constructor loads the theme music, which onActivate starts, and
 * places a starfield, a small sun and Saturn far to the left, with the ship three half-widths to
 * the right. tickContents glides the ship in between kGlideStart and kGlideEnd, then lowers its
 * thrust and pans the camera left. It then runs the kNarrations cues, wipes and fades at
 * kWipeTime, and finishes at kEndTime.
 */
#include "cutscenes/ContextCutsceneArrivingAtSol.h"

#include "cutscenes/CutscenePropSpaceship360.h"
#include "cutscenes/CutscenePropSun.h"
#include "cutscenes/PropSprites.h"
#include "media/KivGraphics.h"
#include "media/SoundStream.h"
#include "text/Language.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kEaseInOut = 6;
constexpr double kGlideStart = 1.0;
constexpr double kGlideEnd = 5.0;

// Each entry fires in the frame whose step crosses its time, with its last line on the lowest
// narration line.
constexpr ContextCutscene::NarrationCue kNarrations[] = {
    {13.0, STR_CUTSCENEARRIVINGATSOL1, 3.0},
    {17.0, STR_CUTSCENEARRIVINGATSOL2, 4.0},
    {22.0, STR_CUTSCENEARRIVINGATSOL3, 3.0},
};

}  // namespace

ContextCutsceneArrivingAtSol::ContextCutsceneArrivingAtSol()
{
    const float w = float(KivGraphics::active()->designWidth / 2);
    const float h = float(KivGraphics::active()->designHeight / 2);
    pMusic = static_cast<SoundStream*>(ResourceManager::active()->find(true, u"musicTheme"));
    addStarfield();

    pSun = new CutscenePropSun;
    pSun->setPosition(Vec3{-2.0f * w, 0.0f, 0.0f});
    pSun->setScaleXY(0.25f);
    pProps->addChild(pSun);

    pSaturn = new Renderable;
    pSaturn->setSkin(propSkin(u"saturn:0"));
    pSaturn->setPosition(Vec3{-1.5f * w, -0.15f * h, 0.0f});
    // Added to the scene itself rather than to pProps, unlike the sun and the ship.
    addChild(pSaturn);

    pShip = new CutscenePropSpaceship360;
    pSpeaker = pShip;
    pShip->heading = kPi;
    // Starts far off to the right; the glide takes over from 1 s.
    pShip->setPosition(Vec3{3.0f * w, 0.0f, 0.0f});
    pProps->addChild(pShip);
}

void ContextCutsceneArrivingAtSol::tickContents(double time, double dt)
{
    const float w = float(KivGraphics::active()->designWidth / 2);
    // The glide from beyond the right edge, slow at both ends.
    if (time >= kGlideStart && time < kGlideEnd) {
        // a runs from 0 at 1 s to 1 at 5 s, and e eases it with a half sine, so a of 0, 0.5 and 1
        // give e of 0, 0.5 and 1, slow at both ends. x moves from 1.2 to 0.5 half-widths: with w
        // of 320, from 384 to 160.
        const float a = std::clamp((float(time) - 1.0f) / 4.0f, 0.0f, 1.0f);
        const float e = 0.5f * std::sin(1.5f * kPi + kPi * a) + 0.5f;
        pShip->setPosition(Vec3{1.2f * w + (0.5f * w - 1.2f * w) * e, 0.0f, 0.0f});
    }

    // As the glide ends, the ship slows and the camera pans over eight seconds to Saturn's x.
    if (cueAt(5.0)) {
        pShip->thrust.setTarget(0.25f, 0.0f);
        panCamera(Vec3{-1.5f * w, 0.0f, 0.0f}, kEaseInOut, 8.0);
    }
    narrateCues(kNarrations);
    if (cueAt(kWipeTime)) {
        closingWipe();
        fadeOutMusic();
    }
    if (cueAt(kEndTime))
        bFinished = true;

    // The base tick runs last, after this frame's cues.
    KivBase::tick(time, dt);
}
