#pragma once
// The children of a parent (a layer, most often) that are objects of one
// class, in their order.

#include "core/ChildIterator.h"
#include "core/KivBase.h"

#include <cstdint>
#include <vector>

template <class T>
std::vector<T*> childrenOfClass(KivBase* parent)
{
    std::vector<T*> found;
    for (ChildIterator walk(parent); !walk.done(); walk.next())
        if (auto* made = dynamic_cast<T*>(static_cast<KivBase*>(walk.current())))
            found.push_back(made);
    return found;
}

template <class T>
int32_t countOfClass(KivBase* parent)
{
    return int32_t(childrenOfClass<T>(parent).size());
}
