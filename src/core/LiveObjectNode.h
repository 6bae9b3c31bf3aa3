#pragma once
// The node by which every tree object sits in the list of live objects. The
// list is walked to broadcast mode changes and, at shutdown, to report leaks.

#include "core/BasicLink.h"

class KivBase;

class LiveObjectNode : public BasicLink {
public:
    explicit LiveObjectNode(KivBase* owner) : pOwner(owner) {}
    // The node is embedded in its owner: it only forgets its links, and never
    // deletes anything. Its owner unlinks it from the list first.
    ~LiveObjectNode() override;

    // The list of every live object, in creation order. It lives for the whole
    // process, so that objects left over at exit never point into a freed head.
    static BasicLink& liveObjects();

    KivBase* pOwner;
};
