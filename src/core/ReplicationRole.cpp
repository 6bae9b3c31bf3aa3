#include "core/ReplicationRole.h"

namespace {

ReplicationRole::Finder finder = nullptr;

}  // namespace

ReplicationRole* ReplicationRole::current()
{
    return finder ? finder() : nullptr;
}

void ReplicationRole::setFinder(Finder newFinder)
{
    finder = newFinder;
}
