/*
 * Holds the maker installed with setMaker; null until one is installed.
 */
#include "engine/GameObject.h"

namespace {

GameObject::Maker installedMaker = nullptr;

}  // namespace

void GameObject::setMaker(Maker maker)
{
    installedMaker = maker;
}

GameObject::Maker GameObject::maker()
{
    return installedMaker;
}
