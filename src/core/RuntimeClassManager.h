#pragma once
// The registry of class records. At start-up it lays the records out sorted by
// name; a class's position in that array is its index, which names the class
// in packets, save games and recorded games. Two programs with the same classes
// therefore agree on every index, whatever order the records registered in.

#include "core/RuntimeClass.h"

#include <cstdint>
#include <string_view>
#include <vector>

class RuntimeClassManager {
public:
    // The one registry, made on first use so that records built during static
    // initialisation find it whatever the order of initialisation.
    static RuntimeClassManager& getInstance();

    // A registry of its own, for tests; the game has only the one above.
    RuntimeClassManager() = default;
    RuntimeClassManager(const RuntimeClassManager&) = delete;
    RuntimeClassManager& operator=(const RuntimeClassManager&) = delete;

    // Pushes a record at the head of the registration list.
    void registerClass(RuntimeClass* record);

    // Sorts the records by name into classArray and numbers them; runs once.
    void buildClassArray();

    // The record at a class index, or null when the index is out of range
    // (indices arrive from peers and files).
    const RuntimeClass* findByIndex(int32_t index) const;
    // The record registered under a name, or null.
    const RuntimeClass* findByName(std::u16string_view name) const;

    bool bBadClasses = false;
    std::vector<RuntimeClass*> classArray;

private:
    RuntimeClass* pHead = nullptr;
};
