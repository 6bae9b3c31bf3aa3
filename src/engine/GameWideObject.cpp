/*
 * Keeps the installed maker in a named seam marked as filled by the assembly; maker reads it back.
 */
#include "engine/GameWideObject.h"

#include "core/Seam.h"

namespace {

Seam<GameWideObject::Maker> installedMaker{"GameWideObject::maker", SeamBase::FilledBy::Assembly};

}  // namespace

void GameWideObject::setMaker(Maker maker)
{
    installedMaker.fill(maker);
}

GameWideObject::Maker GameWideObject::maker()
{
    return installedMaker.get();
}
