/*
 * Keeps the finder function in a seam that the assembly fills; current() asks it for the running
 * role and gives null while none is set.
 */
#include "core/ReplicationRole.h"

#include "core/Seam.h"

namespace {

Seam<ReplicationRole::Finder> roleFinder{"ReplicationRole::finder", SeamBase::FilledBy::Assembly};

}  // namespace

ReplicationRole* ReplicationRole::current()
{
    return roleFinder.get() ? roleFinder.get()() : nullptr;
}

void ReplicationRole::setFinder(Finder newFinder)
{
    roleFinder.fill(newFinder);
}

ReplicationRole::Finder ReplicationRole::finder()
{
    return roleFinder.get();
}
