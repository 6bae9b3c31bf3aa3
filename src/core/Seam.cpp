#include "core/Seam.h"

#include <algorithm>

namespace {

// Made on first use: the seams of other files register as their static
// objects are made, in an order no file decides.
std::vector<const SeamBase*>& registeredSeams()
{
    static std::vector<const SeamBase*> seams;
    return seams;
}

}  // namespace

SeamBase::SeamBase(const char* name, FilledBy filledBy) : name(name), filledBy(filledBy)
{
    registeredSeams().push_back(this);
}

SeamBase::~SeamBase()
{
    std::vector<const SeamBase*>& seams = registeredSeams();
    seams.erase(std::remove(seams.begin(), seams.end(), this), seams.end());
}

const std::vector<const SeamBase*>& SeamBase::all()
{
    return registeredSeams();
}
