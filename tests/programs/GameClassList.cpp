// Prints the class registry of a program linked from exactly the game's
// libraries, one "index name id" line a class in index order, and exits 1 when
// two classes share a name. Indices name classes on the wire and in save games,
// so the test binary (which registers classes of its own) cannot stand in for
// the game here.

#include "core/RuntimeClassManager.h"

#include <cinttypes>
#include <cstdio>
#include <string>

int main()
{
    RuntimeClassManager& registry = RuntimeClassManager::getInstance();
    registry.buildClassArray();
    for (const RuntimeClass* record : registry.classArray) {
        std::string name(record->name.begin(), record->name.end());
        std::printf("%" PRId32 " %s %08" PRIx32 "\n", record->index, name.c_str(), record->classID);
    }
    return registry.bBadClasses ? 1 : 0;
}
