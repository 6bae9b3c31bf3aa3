/*
 * Walks a BasicLink's children forwards or backwards, reading each node's successor before handing
 * the node out. Nodes marked dead are skipped, or destroyed when DELETING is set.
 */
#include "core/ChildIterator.h"

#include "core/BasicLink.h"

ChildIterator::ChildIterator(BasicLink* list, int flags)
    : flags(flags),
      pList(list),
      pNext((flags & BACKWARDS) ? list->pLastChild : list->pFirstChild)
{
    next();
}

void ChildIterator::next()
{
    if (bDone)
        return;
    for (;;) {
        // A dead current node is destroyed only once pNext already holds its successor, so its
        // links are no longer needed.
        if ((flags & DELETING) && pCurrent && pCurrent->bDead) {
            pCurrent->destroy();
            pCurrent = nullptr;
        }
        pCurrent = pNext;
        bDone = (pCurrent == nullptr);
        if (bDone)
            return;
        pNext = (flags & BACKWARDS) ? pCurrent->pPrev : pCurrent->pNext;
        if (!pCurrent->bDead)
            return;
    }
}
