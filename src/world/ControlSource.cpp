/*
 * Keeps the active control source in a named seam that the program's assembly fills; install fills
 * it and active reads it back.
 */
#include "world/ControlSource.h"

#include "core/Seam.h"

namespace {
Seam<ControlSource*> installedControls{"ControlSource", SeamBase::FilledBy::Assembly};
}  // namespace

ControlSource* ControlSource::active()
{
    return installedControls.get();
}

void ControlSource::install(ControlSource* source)
{
    installedControls.fill(source);
}
