/*
 * Shows one of two pictures, switching every two seconds of scene time, and passes its own
 * transform to both as their post transform.
 */
#include "cutscenes/CutscenePropSpaceBurger.h"

#include "cutscenes/PropSprites.h"

CutscenePropSpaceBurger::CutscenePropSpaceBurger()
{
    firstFrame.setSkin(propSkin(u"spaceBurger:0"));
    secondFrame.setSkin(propSkin(u"spaceBurger:1"));
    updateXform();
}

void CutscenePropSpaceBurger::tick(double time, double)
{
    // From time 0 to 2, bEven is true and hides the first picture, so the second shows first.
    const bool bEven = int(time / 2.0) % 2 == 0;
    firstFrame.bHidden = bEven;
    secondFrame.bHidden = !bEven;
}

void CutscenePropSpaceBurger::render()
{
    firstFrame.render();
    secondFrame.render();
}

void CutscenePropSpaceBurger::updateXform()
{
    Renderable::updateXform();
    firstFrame.setPostXform(xform);
    secondFrame.setPostXform(xform);
}
