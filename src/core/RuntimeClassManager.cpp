/*
 * Records link themselves into a list, newest first, as they register; buildClassArray copies that
 * list once into classArray, sorts it by name and writes each record's position into its index,
 * after which findByIndex reads the array and findByName walks the list.
 */
#include "core/RuntimeClassManager.h"

#include <utility>

RuntimeClassManager& RuntimeClassManager::getInstance()
{
    static RuntimeClassManager instance;
    return instance;
}

void RuntimeClassManager::registerClass(RuntimeClass* record)
{
    record->pNext = pHead;
    pHead = record;
}

void RuntimeClassManager::buildClassArray()
{
    // A filled array means the build already ran, so records registered after it get no index;
    // with no records at all the build simply runs again.
    if (!classArray.empty())
        return;
    for (RuntimeClass* record = pHead; record; record = record->pNext)
        classArray.push_back(record);

    // A selection sort that also notices duplicate names on the way.
    for (size_t p = 0; p + 1 < classArray.size(); ++p) {
        size_t m = p;
        for (size_t i = p + 1; i < classArray.size(); ++i) {
            // Equal names set bBadClasses but both records stay in the array and each still gets
            // an index.
            int order = classArray[i]->name.compare(classArray[m]->name);
            if (order == 0)
                bBadClasses = true;
            else if (order < 0)
                m = i;
        }
        std::swap(classArray[p], classArray[m]);
    }
    // Example: records registered as "B", "C", "A" end up as A, B, C with indices 0, 1, 2.
    for (size_t i = 0; i < classArray.size(); ++i)
        classArray[i]->index = int32_t(i);
}

const RuntimeClass* RuntimeClassManager::findByIndex(int32_t index) const
{
    // The sign is tested before the cast, so a negative index cannot turn into a huge size_t.
    if (index < 0 || size_t(index) >= classArray.size())
        return nullptr;
    return classArray[size_t(index)];
}

const RuntimeClass* RuntimeClassManager::findByName(std::u16string_view name) const
{
    // Walks the registration list, so it works before buildClassArray and, for a duplicate name,
    // returns the record registered last.
    for (const RuntimeClass* record = pHead; record; record = record->pNext) {
        if (record->name == name)
            return record;
    }
    return nullptr;
}
