/*
 * Keeps the pause-menu maker in a seam filled by the program's assembly and hands it back to any
 * caller.
 */
#include "world/WorldOverlay.h"

#include "core/Seam.h"

namespace {
Seam<WorldOverlay::Maker> pauseMaker{"WorldOverlay::pauseMenuMaker", SeamBase::FilledBy::Assembly};
}  // namespace

void WorldOverlay::setPauseMenuMaker(Maker maker)
{
    pauseMaker.fill(maker);
}

WorldOverlay::Maker WorldOverlay::pauseMenuMaker()
{
    return pauseMaker.get();
}
