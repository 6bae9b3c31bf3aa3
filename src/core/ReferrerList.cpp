/*
 * Unhooks every remaining weak link before the object holding this list goes away.
 */
#include "core/ReferrerList.h"

#include "core/ObjectLink.h"

ReferrerList::~ReferrerList()
{
    clearLinks();
}

void ReferrerList::clearLinks()
{
    while (pFirstChild)
        static_cast<ObjectLink*>(pFirstChild)->setTarget(nullptr);
}
