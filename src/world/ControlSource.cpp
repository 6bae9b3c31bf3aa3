#include "world/ControlSource.h"

namespace {
ControlSource* installedControls = nullptr;
}  // namespace

ControlSource* ControlSource::active()
{
    return installedControls;
}

void ControlSource::install(ControlSource* source)
{
    installedControls = source;
}
