#pragma once
// A weak reference to a tree object. While it has a target the link sits in the
// target's list of referrers; the target's destruction clears it and tells the
// link's owner with a link-cleared event.

#include "core/BasicLink.h"

class KivBase;
class PointerDispatcher;

class ObjectLink : public BasicLink {
public:
    explicit ObjectLink(KivBase* owner = nullptr) : pOwner(owner) {}
    ~ObjectLink() override;

    // Moves the link to a new target (or none). Losing the last target tells
    // the owner; changing from one target to another does not.
    void setTarget(KivBase* target);

    // The engine's pointer dispatcher, which link-cleared events carry like
    // every other event, or null while there is none. The program's assembly
    // installs how the live one is found.
    using DispatcherFinder = PointerDispatcher* (*)();
    static void setPointerDispatcherFinder(DispatcherFinder finder);
    static DispatcherFinder pointerDispatcherFinder();
    static PointerDispatcher* getPointerDispatcher();

    KivBase* pTarget = nullptr;
    KivBase* pOwner;
};
