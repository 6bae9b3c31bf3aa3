/*
 * Sets up the scene where the star floats beside a bobbing grand-opening sign while the camera
 * eases left, then plays eight narrations before a closing wipe. The constructor picks the music,
 * places the star and the sign, and starts a ten-second pan to x = -2w, where w is half the design
 * width. Each tick re-places the sign, fires whichever cues the current time reaches, and hands
 * the frame on to the base tick.
 */
#include "cutscenes/ContextCutsceneMeanwhile4.h"

#include "cutscenes/CutscenePropIntroPlimStar.h"
#include "cutscenes/PropSprites.h"
#include "media/KivGraphics.h"
#include "media/SoundStream.h"
#include "text/Language.h"

#include <cmath>

namespace {

// Passed straight to the star prop's constructor, which picks the look from it.
constexpr int32_t kMeanwhile4StarVariant = 3;
// Ease out: fast at first, settling on the star.
constexpr int kMeanwhile4PanEasing = 3;
constexpr double kMeanwhile4PanSeconds = 10.0;
constexpr float kMeanwhile4SignBob = 4.0f;

constexpr ContextCutscene::NarrationCue kMeanwhile4Narrations[] = {
    {10.0, STR_CUTSCENEMEANWHILE4X1, 3.0}, {14.0, STR_CUTSCENEMEANWHILE4X2, 3.0},
    {18.0, STR_CUTSCENEMEANWHILE4X3, 4.0}, {23.0, STR_CUTSCENEMEANWHILE4X4, 3.0},
    {27.0, STR_CUTSCENEMEANWHILE4X5, 3.0}, {31.0, STR_CUTSCENEMEANWHILE4X6, 3.0},
    {35.0, STR_CUTSCENEMEANWHILE4X7, 3.0}, {40.0, STR_CUTSCENEMEANWHILE4X8, 3.0},
};

}  // namespace

ContextCutsceneMeanwhile4::ContextCutsceneMeanwhile4()
{
    // Half the design width, so -2w lies two half-screens left of the origin: the star starts on
    // the pan's target x and the pan brings it into view.
    const float w = float(KivGraphics::active()->designWidth / 2);
    pMusic = static_cast<SoundStream*>(ResourceManager::active()->find(true, u"musicPlim"));
    addStarfield();

    pStar = new CutscenePropIntroPlimStar(kMeanwhile4StarVariant);
    pStar->setPosition(Vec3{-2.0f * w, 0.0f, 0.0f});
    pStar->moveMiddleTo(Vec3{-30.0f, 55.0f, 0.0f});
    pProps->addChild(pStar);

    pGrandOpening = new Renderable;
    pGrandOpening->setSkin(propSkin(u"grandOpening:0"));
    pProps->addChild(pGrandOpening);

    panCamera(Vec3{-2.0f * w, 0.0f, 0.0f}, kMeanwhile4PanEasing, kMeanwhile4PanSeconds);
}

void ContextCutsceneMeanwhile4::tickContents(double time, double dt)
{
    const float w = float(KivGraphics::active()->designWidth / 2);
    const float h = float(KivGraphics::active()->designHeight / 2);
    // The sign stays at x = -2.4w and moves only in y, by 4 units either side of -0.6h with a
    // period of 2π seconds, since it reads the scene time directly; at time 0 it sits at 4 - 0.6h.
    pGrandOpening->setPosition(Vec3{-2.4f * w, kMeanwhile4SignBob * float(std::cos(time)) - 0.6f * h, 0.0f});

    // Each table entry fires once, at its own time, for its stated number of seconds.
    narrateCues(kMeanwhile4Narrations);
    if (cueAt(kWipeTime)) {
        closingWipe();
        fadeOutMusic();
    }
    if (cueAt(kEndTime))
        bFinished = true;

    KivBase::tick(time, dt);
}
