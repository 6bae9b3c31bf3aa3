#include "shell/ContextTitleBackdrop.h"

#include "core/ResourceManager.h"
#include "media/BlendCamera.h"
#include "media/Skin.h"
#include "world/StarfieldLayer.h"

ContextTitleBackdrop::ContextTitleBackdrop()
{
    auto* stars = new StarfieldLayer();
    stars->setSkin(static_cast<Skin*>(ResourceManager::active()->find(true, u"starfield:0")));
    addChild(stars);
}

void ContextTitleBackdrop::tickContents(double time, double dt)
{
    KivBase::tick(time, dt);
    // The blending camera takes its place from its base point after every tick.
    blendCamera()->basePosition.y += kRiseSpeed * float(dt);
}
