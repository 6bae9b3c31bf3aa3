#pragma once
// Base of every engine and game object: a node of its parent's ordered child
// list and owner of its children, with a timed state machine, a replication id,
// the weak references that point at it, and a place in the list of live objects.
// Objects are never deleted in the middle of a walk: they are marked dead, and
// the next deleting walk over their parent's list deletes them.

#include "core/BasicLink.h"
#include "core/LiveObjectNode.h"
#include "core/ReferrerList.h"
#include "core/StateBase.h"

class Context;
class Packet;
struct PointerEvent;
class PropertyContainer;

class KivBase : public BasicLink, public StateBase {
public:
    KIV_DECLARE_CLASS()

    KivBase();
    // Destroys the children last to first, leaves the live list, clears every
    // link pointing here, then leaves the parent's list. A registered object
    // may not be deleted this way while a network role runs.
    ~KivBase() override;

    // A registered object goes through the network delete while a role runs,
    // so that every machine deletes it; anything else is deleted at once.
    void destroy() override;

    // Advances the state, then ticks the children in a deleting walk.
    virtual void tick(double time, double dt);
    // Renders the children in a deleting walk.
    virtual void render();
    // The object under the pointer, topmost first; skip counts hits to pass over.
    virtual KivBase* pickObject(int& skip);
    virtual bool isPointerOver() { return false; }

    // Offers the event to the ancestors, root first, then to this object.
    virtual bool previewEvent(PointerEvent* event);
    // Offers the event to this object, then to each ancestor, nearest first.
    virtual bool bubbleEvent(PointerEvent* event);
    // A plain object reacts to events only through its listener.
    virtual bool onPreviewEvent(PointerEvent* event);
    virtual bool onEvent(PointerEvent* event);
    virtual bool onBubbleEvent(PointerEvent* event);

    virtual void onKIVmodeChange(int oldMode, int newMode) { (void)oldMode, (void)newMode; }
    virtual void onInputModeChange() {}
    virtual void purgeIfUnused() {}
    virtual void onPresentationChange() {}

    // Streams the object's property tree, then its registered children.
    // Nothing in the game calls it; it shows the whole replicable state.
    virtual void netSerialize(Packet& packet);
    // The state a replication copy carries; classes call this first and add
    // their own fields. Here: the registered children, by UID, null-terminated.
    // Read children are linked at the tail of the list; a child that would make
    // a cycle or that already sits in a list refuses the whole packet.
    virtual void netReplicate(Packet& packet);

    // Run after a replication command has read the object, and once a client
    // holds the server's initial state.
    virtual void netPostReplicate() {}
    virtual void netOnInitialState() {}

    // Destroys the last child until none is left.
    virtual void destroyChildren();
    virtual void addChild(KivBase* child);
    virtual void removeChild(KivBase* child);

    // The engine's remote calls: each runs on the server and on every client
    // in lockstep (see RPC), never from a client on its own.
    void rpcDestroyChildren();
    void rpcAddChild(KivBase* child);
    void rpcRemoveChild(KivBase* child);
    void rpcNetPostReplicate();
    void rpcNetOnInitialState();
    // A requested state change: a delay of 0 switches at once everywhere; any
    // other delay counts down on the server (a negative one switches at once
    // there), while a client only notes the target state and waits for the
    // server's change to reach it.
    void rpcSetState(int32_t newState, double delay);
    void local_setState(int32_t newState, double delay);

    // Registered with a network role (UID 1 and up).
    bool isValidUID() const { return objectUID > 0; }

    // Appends "objectUID" and the "StateBase" group.
    void addPropertiesTo(PropertyContainer* parent) override;
    // The object's property tree, named after its class and address; the caller deletes it.
    PropertyContainer* describe();

    // The parent in the tree, or null.
    KivBase* getParent() const;
    // The nearest screen holding this object, the object itself included;
    // outside every screen the game ends. A template so that the object tree
    // needs nothing of the screen class, which stands in a higher layer.
    template <class ScreenClass = Context>
    ScreenClass* findContext()
    {
        return static_cast<ScreenClass*>(findScreen(&ScreenClass::classRecord));
    }
    // findContext's walk, given the screen class.
    KivBase* findScreen(const RuntimeClass* screenClass);
    KivBase* getFirstChild() const { return static_cast<KivBase*>(pFirstChild); }
    KivBase* getLastChild() const { return static_cast<KivBase*>(pLastChild); }

    // Delivers an event to target: the parent's preview, then the target, then
    // the parent's bubble, stopping at the first that takes it.
    static void deliverEvent(KivBase* target, PointerEvent* event);

    bool bVisible = true;
    bool bSkipVisibility = false;
    int32_t objectUID = -1;
    KivBase* pEventListener = nullptr;
    ReferrerList referrers;
    LiveObjectNode liveNode;

private:
    void replicateChildren(Packet& packet);
    void writeRegisteredChildren(Packet& packet);
    void readChildren(Packet& packet);
    // A child read from a peer may join only when it is free and linking it
    // cannot close a loop in the tree.
    bool canAdoptReadChild(const KivBase* child) const;
};
