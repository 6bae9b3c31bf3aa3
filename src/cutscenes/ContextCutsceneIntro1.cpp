/*
 * Opens on the galaxy map with the theme music and runs a fixed timeline of cues each tick, then
 * hands the tick on to KivBase.
 */
#include "cutscenes/ContextCutsceneIntro1.h"

#include "core/ResourceManager.h"
#include "media/SoundStream.h"
#include "text/StringId.h"

ContextCutsceneIntro1::ContextCutsceneIntro1()
{
    pMusic = static_cast<SoundStream*>(ResourceManager::active()->find(true, u"musicTheme"));
}

void ContextCutsceneIntro1::tickContents(double time, double dt)
{
    if (cueAt(5.5))
        narrate(0, text(STR_CUTSCENEINTRO1X1), 3.0);
    if (cueAt(10.5))
        narrate(0, text(STR_CUTSCENEINTRO1X2), 3.0);
    if (cueAt(11.5)) {
        Vec3 home;
        // This is the far end of the route, where the bubble is pinned at 11.5 seconds.
        galaxyPath.evaluate(galaxyPath.totalLength, home);
        placeBubble(1, Vec3{home.x + kBubbleShift, home.y, home.z}, false, text(STR_CUTSCENEINTRO1X3), 6.0);
        playSound(u"pop");
    }
    if (cueAt(kWipeAt))
        closingWipe();
    if (cueAt(kEndAt))
        bFinished = true;
    KivBase::tick(time, dt);
}
