#pragma once
// What the object tree needs of the network role whose code is running: on
// which side it runs, the lockstep flags that remote calls and the scope
// guards change, the network delete, and the engine's own remote calls. The
// network layer's role implements it and tells where the running role is.

#include <cstdint>

class KivBase;

class ReplicationRole {
public:
    // The role whose code is running now, or null (no network layer, or no role).
    static ReplicationRole* current();
    // How the running role is found: the program's assembly asks the live
    // network service.
    using Finder = ReplicationRole* (*)();
    static void setFinder(Finder finder);
    static Finder finder();

    virtual bool isServerRole() const = 0;
    // Removes a registered object everywhere: through the world root's network
    // delete, or, for the root itself or an object of a role without a root,
    // unregistered and deleted on this machine only.
    virtual void destroyRegistered(KivBase* object) = 0;

    // The engine's remote calls, each run on the server and on every client.
    virtual void callDestroyChildren(KivBase* target) = 0;
    virtual void callAddChild(KivBase* target, KivBase* child) = 0;
    virtual void callRemoveChild(KivBase* target, KivBase* child) = 0;
    virtual void callNetPostReplicate(KivBase* target) = 0;
    virtual void callNetOnInitialState(KivBase* target) = 0;
    virtual void callSetState(KivBase* target, int32_t newState, double delay) = 0;

    // Set while code runs as the server's or a client's part of the game.
    bool bExecutesOnServer = false;
    bool bExecutesOnClient = false;

protected:
    ReplicationRole() = default;
    ~ReplicationRole() = default;
};
