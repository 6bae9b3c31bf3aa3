/*
 * Follows the same layout as the other building-site scenes, but the narrations come from a table:
 * narrateCues reads kMeanwhile3Narrations each tick. The sign's bob is computed inline, and the
 * constructor uses addStarfield and setter calls.
 */
#include "cutscenes/ContextCutsceneMeanwhile3.h"

#include "cutscenes/CutscenePropIntroPlimStar.h"
#include "cutscenes/PropSprites.h"
#include "media/KivGraphics.h"
#include "text/Language.h"

#include <cmath>

namespace {

constexpr int32_t kMeanwhile3StarVariant = 2;
// Ease out: fast at first, settling on the star.
constexpr int kMeanwhile3PanEasing = 3;
constexpr double kMeanwhile3PanSeconds = 20.0;
constexpr float kMeanwhile3SignBob = 4.0f;

// Each entry holds a start time, a string id and a duration in seconds.
constexpr ContextCutscene::NarrationCue kMeanwhile3Narrations[] = {
    {2.0, STR_CUTSCENEMEANWHILE3X1, 3.0},  {6.0, STR_CUTSCENEMEANWHILE3X2, 3.0},
    {20.0, STR_CUTSCENEMEANWHILE3X3, 3.0}, {24.0, STR_CUTSCENEMEANWHILE3X4, 3.0},
    {28.0, STR_CUTSCENEMEANWHILE3X5, 4.0}, {33.0, STR_CUTSCENEMEANWHILE3X6, 4.0},
    {38.0, STR_CUTSCENEMEANWHILE3X7, 3.0},
};

}  // namespace

ContextCutsceneMeanwhile3::ContextCutsceneMeanwhile3()
{
    const float w = float(KivGraphics::active()->designWidth / 2);
    addStarfield();

    pStar = new CutscenePropIntroPlimStar(kMeanwhile3StarVariant);
    pStar->setPosition(Vec3{4.0f * w, 0.0f, 0.0f});
    pStar->moveMiddleTo(Vec3{-30.0f, 55.0f, 0.0f});
    pProps->addChild(pStar);

    pUnderConstruction = new Renderable;
    pUnderConstruction->setScale(Vec3{-1.0f, 1.0f, 1.0f});
    pUnderConstruction->setSkin(propSkin(u"underConstruction:0"));
    pProps->addChild(pUnderConstruction);

    panCamera(Vec3{4.0f * w, 0.0f, 0.0f}, kMeanwhile3PanEasing, kMeanwhile3PanSeconds);
}

void ContextCutsceneMeanwhile3::tickContents(double time, double dt)
{
    const float w = float(KivGraphics::active()->designWidth / 2);
    const float h = float(KivGraphics::active()->designHeight / 2);
    // y = 4·cos(time) − 0.6h, so the sign swings 4 units about −0.6h; at time 0 it is 4 above that
    // line.
    pUnderConstruction->setPosition(Vec3{3.6f * w, kMeanwhile3SignBob * float(std::cos(time)) - 0.6f * h, 0.0f});

    narrateCues(kMeanwhile3Narrations);
    // The wipe starts 2 s before kEndTime.
    if (cueAt(kWipeTime)) {
        closingWipe();
        fadeOutMusic();
    }
    if (cueAt(kEndTime))
        bFinished = true;

    KivBase::tick(time, dt);
}
