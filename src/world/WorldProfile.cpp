/*
 * Keeps the current player profile in a seam filled for each game and reads it back on request.
 */
#include "world/WorldProfile.h"

#include "core/Seam.h"

namespace {
Seam<ProfileData*> currentProfile{"WorldProfile", SeamBase::FilledBy::EachGame};
}  // namespace

ProfileData* WorldProfile::current()
{
    return currentProfile.get();
}

void WorldProfile::setCurrent(ProfileData* profile)
{
    currentProfile.fill(profile);
}
