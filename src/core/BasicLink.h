#pragma once
// A node of an intrusive, doubly linked list that is at the same time the head
// of a list of its own children. Tree objects, weak references and the lists
// embedded in every object are all built from it; linking and unlinking never
// allocate.

#include "core/RuntimeClass.h"

class BasicLink : public RuntimeObject {
public:
    KIV_DECLARE_CLASS()

    BasicLink() = default;
    BasicLink(const BasicLink&) = delete;
    BasicLink& operator=(const BasicLink&) = delete;

    // Unlinks the node from its parent's list, then deletes its children.
    ~BasicLink() override;

    // Ends the node: by default deletes it through its destructor.
    virtual void destroy();

    // Appends node at the tail of this list.
    BasicLink* addChild(BasicLink* node);
    // Inserts node after the child `after` (appends when `after` is the last child).
    void insertChildAfter(BasicLink* node, BasicLink* after);
    // Inserts node before the child `before` (first when `before` is the first child).
    void insertChildBefore(BasicLink* node, BasicLink* before);
    // Unlinks node from this list; node's own pPrev and pNext are left as they were.
    void removeChild(BasicLink* node);
    // Unlinks and deletes every child, first to last.
    void deleteChildren();
    int countChildren() const;

    BasicLink* pPrev = nullptr;
    BasicLink* pNext = nullptr;
    BasicLink* pFirstChild = nullptr;
    BasicLink* pLastChild = nullptr;
    BasicLink* pParent = nullptr;
    bool bDead = false;
};
