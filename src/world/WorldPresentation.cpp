#include "world/WorldPresentation.h"

namespace {
WorldPresentation* installedPresentation = nullptr;
}  // namespace

WorldPresentation* WorldPresentation::active()
{
    return installedPresentation;
}

void WorldPresentation::install(WorldPresentation* presentation)
{
    installedPresentation = presentation;
}
