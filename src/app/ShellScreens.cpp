#include "app/ShellScreens.h"

namespace {

ShellScreens* installedScreens = nullptr;

}  // namespace

void ShellScreens::install(ShellScreens* screens)
{
    installedScreens = screens;
}

ShellScreens* ShellScreens::installed()
{
    return installedScreens;
}
