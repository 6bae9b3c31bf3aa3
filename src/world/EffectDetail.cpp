#include "world/EffectDetail.h"

#include "app/GameConfiguration.h"

namespace {

const GameConfiguration* effectConfiguration = nullptr;

}  // namespace

void setEffectConfiguration(const GameConfiguration* configuration)
{
    effectConfiguration = configuration;
}

int32_t effectDetailLevel()
{
    return effectConfiguration ? effectConfiguration->detailLevel : 1;
}
