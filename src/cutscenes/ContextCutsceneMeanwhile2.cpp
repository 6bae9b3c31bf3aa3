/*
 * Places the starfield, the star at 4w and the mirrored sign in the constructor, then starts a 20
 * s camera pan to 4w so that the star ends centred. tickContents only bobs the sign and fires the
 * timed narrations, the wipe and the finish.
 */
#include "cutscenes/ContextCutsceneMeanwhile2.h"

#include "cutscenes/CutscenePropIntroPlimStar.h"
#include "cutscenes/PropSprites.h"
#include "cutscenes/ShipRoute.h"
#include "world/StarfieldLayer.h"
#include "media/KivGraphics.h"
#include "text/Language.h"

namespace {

constexpr int32_t kStarVariant = 1;
// Ease out, 1 - (1 - p)^2.
constexpr int32_t kPanEasing = 3;
constexpr double kPanSeconds = 20.0;

}  // namespace

ContextCutsceneMeanwhile2::ContextCutsceneMeanwhile2()
{
    const float w = float(KivGraphics::active()->designWidth / 2);

    auto* backdrop = new StarfieldLayer;
    backdrop->pSkin = propSkin(u"starfield:0");
    pProps->addChild(backdrop);

    pStar = new CutscenePropIntroPlimStar(kStarVariant);
    pStar->position = Vec3{4.0f * w, 0.0f, 0.0f};
    pStar->updateXform();
    // The star's eye glides to its new look from the first frame.
    pStar->moveMiddleTo(Vec3{-30.0f, 55.0f, 0.0f});
    pProps->addChild(pStar);

    pUnderConstruction = new Renderable;
    // A negative x scale mirrors the sign.
    pUnderConstruction->scale = Vec3{-1.0f, 1.0f, 1.0f};
    pUnderConstruction->pSkin = propSkin(u"underConstruction:0");
    pProps->addChild(pUnderConstruction);

    // The pan target matches the star's x, so the star ends in the middle of the view.
    panCamera(Vec3{4.0f * w, 0.0f, 0.0f}, kPanEasing, kPanSeconds);
}

void ContextCutsceneMeanwhile2::tickContents(double time, double dt)
{
    const float w = float(KivGraphics::active()->designWidth / 2);
    const float h = float(KivGraphics::active()->designHeight / 2);
    // The sign bobs about 3.6w, left of the star and below the middle.
    placeBobbing(*pUnderConstruction, 3.6f * w, -0.6f * h, time);

    if (cueAt(2.0))
        narrate(0, text(STR_CUTSCENEMEANWHILE2X1), 3.0);
    if (cueAt(6.0))
        narrate(0, text(STR_CUTSCENEMEANWHILE2X2), 3.0);
    if (cueAt(20.0))
        narrate(0, text(STR_CUTSCENEMEANWHILE2X3), 4.0);
    if (cueAt(25.0))
        narrate(0, text(STR_CUTSCENEMEANWHILE2X4), 4.0);
    if (cueAt(30.0))
        narrate(0, text(STR_CUTSCENEMEANWHILE2X5), 3.0);
    if (cueAt(34.0))
        narrate(0, text(STR_CUTSCENEMEANWHILE2X6), 3.0);
    // The wipe starts 2 s before kEnd.
    if (cueAt(39.0)) {
        closingWipe();
        fadeOutMusic();
    }
    if (cueAt(kEnd))
        bFinished = true;
    KivBase::tick(time, dt);
}
