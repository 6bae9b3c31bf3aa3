#include "world/ExhaustPuff.h"

#include "core/ResourceManager.h"
#include "media/Skin.h"

// Uses the "circleBlur:4" skin and turns off the puff's visibility test.
ExhaustPuff::ExhaustPuff()
{
    bSkipVisibility = true;
    pSkin = static_cast<Skin*>(ResourceManager::active()->find(true, u"circleBlur:4"));
}
