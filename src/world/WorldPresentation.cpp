/*
 * Keeps the running game's presentation in a seam that is filled for each game. active() returns
 * whatever the seam holds.
 */
#include "world/WorldPresentation.h"

#include "core/Seam.h"

namespace {
Seam<WorldPresentation*> installedPresentation{"WorldPresentation", SeamBase::FilledBy::EachGame};
}  // namespace

WorldPresentation* WorldPresentation::active()
{
    return installedPresentation.get();
}

void WorldPresentation::install(WorldPresentation* presentation)
{
    installedPresentation.fill(presentation);
}
