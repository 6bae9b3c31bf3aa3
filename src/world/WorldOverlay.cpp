#include "world/WorldOverlay.h"

namespace {
WorldOverlay::Maker pauseMaker = nullptr;
}  // namespace

void WorldOverlay::setPauseMenuMaker(Maker maker)
{
    pauseMaker = maker;
}

WorldOverlay::Maker WorldOverlay::pauseMenuMaker()
{
    return pauseMaker;
}
