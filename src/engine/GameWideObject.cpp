#include "engine/GameWideObject.h"

namespace {

GameWideObject::Maker installedMaker = nullptr;

}  // namespace

void GameWideObject::setMaker(Maker maker)
{
    installedMaker = maker;
}

GameWideObject::Maker GameWideObject::maker()
{
    return installedMaker;
}
