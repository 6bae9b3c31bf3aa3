/*
 * Plays the end titles over the starfield, with the camera placed where the victory scene left it.
 * At fixed times it shows a presenter line, then the shell's title logo, then the shell's credits.
 * The wipe and the end come at fixed times, however far the credits have got. The logo and the
 * credits both depend on ShellScreens::installed(): without an installed shell, or if the shell
 * returns nothing, those steps are skipped and not logged.
 */
#include "cutscenes/ContextCutsceneTheEnd.h"

#include "app/ShellScreens.h"
#include "core/ResourceManager.h"
#include "cutscenes/CutsceneEvents.h"
#include "media/BlendCamera.h"
#include "media/FadingRenderable.h"
#include "media/FontQuad.h"
#include "media/KivGraphics.h"
#include "media/SoundStream.h"
#include "media/TextAlignment.h"
#include "media/TextLabel.h"
#include "text/Language.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

}  // namespace

ContextCutsceneTheEnd::ContextCutsceneTheEnd() : w(float(KivGraphics::active()->designWidth / 2))
{
    pMusic = static_cast<SoundStream*>(ResourceManager::active()->find(true, u"musicTheme"));
    addStarfield();
    // Where the victory scene's last pan ends.
    BlendCamera* camera = blendCamera();
    // Only x changes, to 14w, and the camera keeps its current z.
    camera->jumpTo(Vec3{14.0f * w, 0.0f, camera->position.z});
}

void ContextCutsceneTheEnd::tickContents(double time, double dt)
{
    if (cueAt(kPresenterTime))
        showPresenter();
    if (cueAt(kLogoTime))
        showLogo();
    if (cueAt(kCreditsTime))
        rollCredits();
    if (cueAt(kWipeTime)) {
        closingWipe();
        fadeOutMusic();
    }
    if (cueAt(kEndTime))
        bFinished = true;

    KivBase::tick(time, dt);
}

void ContextCutsceneTheEnd::showPresenter()
{
    auto* font = static_cast<FontQuad*>(ResourceManager::active()->find(true, u"fontMedium"));
    const std::u16string presenter = text(STR_BRKPRESENTED);
    // Vertically centred at the same 14w the camera rests on. It shows for three seconds, half a
    // second of that fading in and half fading out.
    auto* label = new TextLabel(Vec3{14.0f * w, 0.0f, 0.0f}, presenter, font, kWhite);
    label->flags |= TextAlignment::VCENTER;
    label->lifetime = 3.0;
    label->fadeIn = 0.5;
    label->fadeOut = 0.5;
    label->bShadow = false;
    pProps->addChild(label);
    CutsceneEvents::tell(time, "title", presenter);
}

void ContextCutsceneTheEnd::showLogo()
{
    ShellScreens* shell = ShellScreens::installed();
    // Both a missing shell and a null logo lead to the early return, so no "title" event is logged
    // for a logo that never appears.
    FadingRenderable* logo = shell ? shell->makeTitleLogo() : nullptr;
    if (!logo)
        return;
    logo->setPosition(Vec3{14.0f * w, 0.0f, 0.0f});
    logo->lifetime = 10.0;
    logo->fadeIn = 1.0;
    logo->fadeOut = 1.0;
    pProps->addChild(logo);
    CutsceneEvents::tell(time, "title", u"logo");
}

// The credits crawl on top of everything, through their own camera.
void ContextCutsceneTheEnd::rollCredits()
{
    ShellScreens* shell = ShellScreens::installed();
    const std::u16string lastLine = text(STR_THEEND);
    Context* credits = shell ? shell->makeEndCredits(lastLine) : nullptr;
    if (!credits)
        return;
    // Added to the scene itself, not to pProps, unlike the presenter line and the logo.
    addChild(credits);
    CutsceneEvents::tell(time, "title", u"credits ending on " + lastLine);
}
