/*
 * Sets each child ObjectLink's target to null until no child remains, also on destruction.
 */
#include "engine/ReferrerList.h"

#include "engine/ObjectLink.h"

ReferrerList::~ReferrerList()
{
    clearLinks();
}

void ReferrerList::clearLinks()
{
    while (pFirstChild)
        static_cast<ObjectLink*>(pFirstChild)->setTarget(nullptr);
}
