#include "world/ExhaustParticle.h"

#include "core/ResourceManager.h"
#include "media/Skin.h"

// Uses the "exhaust:0" skin and turns off the particle's visibility test.
ExhaustParticle::ExhaustParticle()
{
    bSkipVisibility = true;
    pSkin = static_cast<Skin*>(ResourceManager::active()->find(true, u"exhaust:0"));
}
