/*
 * Implements the intrusive list. A node reaches its siblings through pPrev and pNext and its own
 * children through pFirstChild and pLastChild, while pParent names the list it is in. Linking only
 * rewires pointers. Destroying a node unlinks it from its parent and then deletes its children, so
 * a whole subtree goes with its root.
 */
#include "core/BasicLink.h"

KIV_REGISTER_ENGINE_CLASS(BasicLink, BasicLink)

BasicLink::~BasicLink()
{
    // Unlinking first keeps the parent's head and tail valid once this node is gone.
    if (pParent)
        pParent->removeChild(this);
    deleteChildren();
}

void BasicLink::destroy()
{
    delete this;
}

BasicLink* BasicLink::addChild(BasicLink* node)
{
    // node's old links are overwritten, not unlinked, so it must be removed from any other list
    // first.
    node->pParent = this;
    node->pNext = nullptr;
    node->pPrev = pLastChild;
    if (pLastChild)
        pLastChild->pNext = node;
    else
        pFirstChild = node;
    pLastChild = node;
    return node;
}

void BasicLink::insertChildAfter(BasicLink* node, BasicLink* after)
{
    // The tail case goes to addChild because the code below dereferences after->pNext, which is
    // null at the tail.
    if (after == pLastChild) {
        addChild(node);
        return;
    }
    node->pParent = this;
    node->pPrev = after;
    node->pNext = after->pNext;
    after->pNext->pPrev = node;
    after->pNext = node;
}

void BasicLink::insertChildBefore(BasicLink* node, BasicLink* before)
{
    node->pParent = this;
    node->pNext = before;
    node->pPrev = before->pPrev;
    // A head insert only moves pFirstChild; otherwise the previous sibling is relinked.
    if (before == pFirstChild)
        pFirstChild = node;
    else
        before->pPrev->pNext = node;
    before->pPrev = node;
}

void BasicLink::removeChild(BasicLink* node)
{
    if (node->pPrev)
        node->pPrev->pNext = node->pNext;
    else
        pFirstChild = node->pNext;
    if (node->pNext)
        node->pNext->pPrev = node->pPrev;
    else
        pLastChild = node->pPrev;
    node->pParent = nullptr;
}

void BasicLink::deleteChildren()
{
    // Each child is unlinked before it is deleted, so its destructor finds pParent null and does
    // not touch this list again.
    while (BasicLink* child = pFirstChild) {
        removeChild(child);
        delete child;
    }
}

int BasicLink::countChildren() const
{
    int count = 0;
    for (const BasicLink* child = pFirstChild; child; child = child->pNext)
        ++count;
    return count;
}
