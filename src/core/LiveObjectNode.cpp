#include "core/LiveObjectNode.h"

LiveObjectNode::~LiveObjectNode()
{
    pPrev = pNext = pParent = nullptr;
    pFirstChild = pLastChild = nullptr;
}

BasicLink& LiveObjectNode::liveObjects()
{
    // Never destroyed: a head destroyed at exit would delete the nodes of
    // leaked objects, which live inside those objects.
    static BasicLink* list = new BasicLink;
    return *list;
}
