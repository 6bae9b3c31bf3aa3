/*
 * Holds the one installed ShellScreens maker in a seam the program's assembly fills, and installed
 * returns what was put there.
 */
#include "app/ShellScreens.h"

#include "core/Seam.h"

namespace {

Seam<ShellScreens*> installedScreens{"ShellScreens", SeamBase::FilledBy::Assembly};

}  // namespace

void ShellScreens::install(ShellScreens* screens)
{
    installedScreens.fill(screens);
}

ShellScreens* ShellScreens::installed()
{
    return installedScreens.get();
}
