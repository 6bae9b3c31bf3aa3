#include "net/SpawnableClasses.h"

#include "core/KivBase.h"

#include <unordered_set>

namespace {

// Built on first use: the opt-ins run among the other static constructors.
std::unordered_set<const RuntimeClass*>& spawnable()
{
    static std::unordered_set<const RuntimeClass*> classes;
    return classes;
}

}  // namespace

// The plain object is the engine's one replicated class below the network:
// it carries its children over the wire.
KIV_SPAWNABLE(KivBase)

bool SpawnableClasses::add(const RuntimeClass& record)
{
    spawnable().insert(&record);
    return true;
}

bool SpawnableClasses::contains(const RuntimeClass* record)
{
    return spawnable().contains(record);
}
