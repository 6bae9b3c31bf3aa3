#include "world/WorldProfile.h"

namespace {
ProfileData* currentProfile = nullptr;
}  // namespace

ProfileData* WorldProfile::current()
{
    return currentProfile;
}

void WorldProfile::setCurrent(ProfileData* profile)
{
    currentProfile = profile;
}
