#pragma once
// Base of the replicated world's root object (UID 1). The server role makes
// the root through its createRootObject, starts it, and tells it when peers
// come and go; the root is also the target of the network delete.

#include "core/KivBase.h"

class Node;

class NetRoleState : public KivBase {
public:
    KIV_DECLARE_CLASS()

    // Called by the server role once the root is registered.
    virtual void start() {}
    // A peer has connected and has been sent the world.
    virtual void server_playerConnected(Node& node) { (void)node; }
    // A peer has gone; its node is deleted afterwards.
    virtual void server_playerDisconnected(Node& node) { (void)node; }

    // Appends "THEROLE->nextObjectUID", bound to the running role's counter.
    void addPropertiesTo(PropertyContainer* parent) override;

    // The network delete of a registered object: a both-sides call on this
    // root; every machine that runs it unregisters the object, then deletes it.
    void netDelete(KivBase* object);
};
