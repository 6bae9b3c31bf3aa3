#pragma once
// A remote call: a method call that takes effect on the server, on the
// clients or on both, whichever side makes it. Each remotely callable method
// has a record class derived from this one (its flags, its target and its
// arguments), a stub that fills a record and runs callRemote(), and a body
// named local_... that the record's execute() calls.
//
// The model is lockstep: a record that runs on both sides runs on the server
// and on every client with the same arguments at the same place of the
// command stream, so whatever its body does (nested calls, objects it
// registers, NetRandom draws) happens alike everywhere without being sent
// again. Work only one side may do is fenced off with the scope guards.
//
// A record that arrives from a peer is read with serializeArgs and then asked
// acceptsReceived() before it runs: a record whose target or arguments would
// break the world is refused, and the role drops the peer that sent it.

#include "core/Packet.h"
#include "core/RuntimeClass.h"

class KivBase;
class NetRole;
class PropertyContainer;

class RPC : public RuntimeObject {
public:
    KIV_DECLARE_CLASS()

    RPC() = default;
    RPC(bool bOnServer, bool bOnClient, bool bFromClient, KivBase* target = nullptr)
        : bExecutesOnServer(bOnServer), bExecutesOnClient(bOnClient), bCallableFromClient(bFromClient), target(target)
    {
    }

    // Reads or writes the target and then the arguments; the base has only the target.
    virtual void serializeArgs(Packet& packet);
    // One unnamed property per argument, for inspection; nothing calls it on the way.
    virtual void describeArgs(PropertyContainer* parent);
    // Calls the body on the target with the arguments.
    virtual void execute() {}
    // Whether a record read from a peer may run on role: by default it needs a target.
    virtual bool acceptsReceived(NetRole& role) const;

    // Whether the record must be sent from the running role. A client that
    // starts a record that is not its to start ends the game.
    bool executeRemotely() const;
    // Runs the record here when this side runs it, under the record's flags.
    void executeLocally();
    // The stub sequence: send when it must travel, then run here. The record
    // goes first so that the calls its body makes follow it in the stream.
    void callRemote();

    bool bExecutesOnServer = false;
    bool bExecutesOnClient = false;
    bool bCallableFromClient = false;
    KivBase* target = nullptr;
    bool bSavedServer = false;
    bool bSavedClient = false;

protected:
    // Reads or writes the target as a T, for a record whose target has one
    // class: the same bytes as the base's target, but a target read from a
    // peer that is not a T sets the packet's error and leaves the target null.
    template <class T>
    void serializeTargetAs(Packet& packet)
    {
        auto* typed = static_cast<T*>(target);
        packet.doPointer(typed);
        target = typed;
    }
};
