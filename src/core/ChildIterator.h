#pragma once
// A walk over a node's children that tolerates changes on the way: the next
// node is taken before the current one is visited, so the visited node may mark
// itself dead, and a deleting walk then deletes it safely. Dead nodes are never
// visited. A visited node must not delete its following sibling.

class BasicLink;

class ChildIterator {
public:
    static constexpr int BACKWARDS = 1;  // from the last child towards the first
    static constexpr int DELETING = 2;   // delete dead nodes while passing them

    // Stands on the first node to visit (or is done when there is none).
    explicit ChildIterator(BasicLink* list, int flags = 0);

    void next();
    BasicLink* current() const { return pCurrent; }
    bool done() const { return bDone; }

    bool bDone = false;
    BasicLink* pCurrent = nullptr;
    int flags;
    BasicLink* pList;
    BasicLink* pNext;
};
