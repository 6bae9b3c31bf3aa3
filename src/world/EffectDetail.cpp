#include "world/EffectDetail.h"

#include "app/GameConfiguration.h"
#include "app/Global.h"

namespace {

const GameConfiguration* effectConfiguration = nullptr;

}  // namespace

// Picks the effects' detail level from an injected configuration first, then from the game-wide
// object, and uses 1 when neither exists.
void setEffectConfiguration(const GameConfiguration* configuration)
{
    effectConfiguration = configuration;
}

int32_t effectDetailLevel()
{
    if (effectConfiguration)
        return effectConfiguration->detailLevel;
    const Global* global = Global::active();
    return global ? global->configuration.detailLevel : 1;
}
