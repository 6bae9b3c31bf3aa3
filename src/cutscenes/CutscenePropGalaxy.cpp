/*
 * Holds the galaxy picture as a child and adds a glint child whenever the scene clock passes the
 * scheduled time. It then schedules the next glint 0.1 to 1 second later.
 */
#include "cutscenes/CutscenePropGalaxy.h"

#include "core/ResourceManager.h"
#include "cutscenes/CutscenePropFlareSmall.h"
#include "media/KivGraphics.h"
#include "media/Renderable.h"
#include "media/Skin.h"
#include "world/EffectRandom.h"

CutscenePropGalaxy::CutscenePropGalaxy()
{
    auto* picture = new Renderable;
    picture->setSkin(static_cast<Skin*>(ResourceManager::active()->find(true, u"galaxy:0")));
    addChild(picture);
}

void CutscenePropGalaxy::tick(double time, double dt)
{
    KivBase::tick(time, dt);
    if (!(time > nextGlintTime))
        return;
    // nextGlintTime starts at 0, so the first pass only schedules, and no glint appears before the
    // first delay.
    if (nextGlintTime != 0.0) {
        // Within the middle 90 % of the screen each way; y is drawn first.
        const KivGraphics& graphics = *KivGraphics::active();
        const float y = (1.8f * effectRandom() - 0.9f) * float(graphics.designHeight) * 0.5f;
        const float x = (1.8f * effectRandom() - 0.9f) * float(graphics.designWidth) * 0.5f;
        addChild(CutscenePropFlareSmall::initGlint(Vec3{x, y, 0.0f}));
    }
    nextGlintTime = time + double(0.1f + 0.9f * effectRandom());
}
