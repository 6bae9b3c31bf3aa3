/*
 * Base of the engine's object tree: each object joins a global list of live objects while it
 * exists and owns its children, taking them down with it. In a networked game, registered objects
 * (objectUID above zero) go through destroy, so the world root can remove them across machines.
 * Children travel in packets as a presence bit followed by a null-ended list. Pointer events run a
 * preview pass from the root down to the target's parent, then the target's handler, then a bubble
 * pass upward, and stop at the first handler that returns true.
 */
#include "engine/KivBase.h"

#include "engine/ChildIterator.h"
#include "engine/Context.h"
#include "engine/ErrorManager.h"
#include "engine/FormatString.h"
#include "engine/PropertyContainer.h"
#include "engine/PropertyInt.h"
#include "net/AddChildCall.h"
#include "net/DestroyChildrenCall.h"
#include "net/ExecutesOnClientScope.h"
#include "net/ExecutesOnServerScope.h"
#include "net/NetOnInitialStateCall.h"
#include "net/NetPostReplicateCall.h"
#include "net/NetRole.h"
#include "net/NetRoleState.h"
#include "net/Packet.h"
#include "net/RemoveChildCall.h"
#include "net/SetStateCall.h"

#include <cstdint>
#include <memory>

KIV_REGISTER_ENGINE_CLASS(KivBase, BasicLink)

KivBase::KivBase() : liveNode(this)
{
    LiveObjectNode::liveObjects().addChild(&liveNode);
}

namespace {

// How long a client waits for a timed state change that the server makes.
constexpr double kClientStateWait = 999999.0;

}  // namespace

KivBase::~KivBase()
{
    // While a network role is active, a registered object must leave through destroy; a plain
    // delete is reported through fail.
    if (objectUID > 0 && NetRole::current())
        ErrorManager::fail(ErrorManager::errorReport(
            formatString(u"Deletion of registered object %d is not allowed (use NETDELETE instead).", objectUID),
            u"KivBase::~KivBase", "KivBase", __LINE__));
    // Children go last first; the loop relies on each destroy taking the child out of this list.
    while (pLastChild)
        pLastChild->destroy();
    LiveObjectNode::liveObjects().removeChild(&liveNode);
    referrers.clearLinks();
}

void KivBase::destroy()
{
    // Unregistered objects, and any object when no role is active, are deleted at once.
    NetRole* role = objectUID > 0 ? NetRole::current() : nullptr;
    if (!role) {
        delete this;
        return;
    }
    // A registered object under a world root other than itself is handed to the root's netDelete
    // and is not deleted here.
    if (auto* worldRoot = dynamic_cast<NetRoleState*>(role->root); worldRoot && worldRoot != this) {
        worldRoot->netDelete(this);
        return;
    }
    // The root itself, or an object of a role that has no root yet: no
    // machine but this one knows it.
    role->unregisterObject(this);
    delete this;
}

// Each rpc method fills a call with this object as its target, plus any arguments, and hands it to
// callRemote.
void KivBase::rpcDestroyChildren()
{
    DestroyChildrenCall call;
    call.target = this;
    call.callRemote();
}

void KivBase::rpcAddChild(KivBase* child)
{
    AddChildCall call;
    call.target = this;
    call.child = child;
    call.callRemote();
}

void KivBase::rpcRemoveChild(KivBase* child)
{
    RemoveChildCall call;
    call.target = this;
    call.child = child;
    call.callRemote();
}

void KivBase::rpcNetPostReplicate()
{
    NetPostReplicateCall call;
    call.target = this;
    call.callRemote();
}

void KivBase::rpcNetOnInitialState()
{
    NetOnInitialStateCall call;
    call.target = this;
    call.callRemote();
}

void KivBase::rpcSetState(int32_t newState, double delay)
{
    SetStateCall call;
    call.target = this;
    call.newState = newState;
    call.delay = delay;
    call.callRemote();
}

void KivBase::local_setState(int32_t newState, double delay)
{
    // A zero delay switches at once on every machine and restarts the state's clock; a repeat of
    // the current target is ignored.
    if (delay == 0.0) {
        if (stateGoto == newState)
            return;
        stateGoto = newState;
        state = newState;
        stateLeft = 0;
        timeInState = 0;
        onStateChange();
        return;
    }
    {
        // On a machine that is not a client, the target and countdown are set, and a negative
        // delay also switches now. Example: a delay of 2 leaves state unchanged with stateLeft at
        // 2.
        ExecutesOnClientScope scope;
        if (!scope.bClient && stateGoto != newState) {
            stateGoto = newState;
            stateLeft = delay;
            if (delay < 0) {
                state = newState;
                timeInState = 0;
                onStateChange();
            }
        }
    }
    // A client keeps its state until the server's change arrives. With no network both scopes
    // apply, but the block above has already set stateGoto, so this one is skipped.
    ExecutesOnServerScope scope;
    if (!scope.bServer && stateGoto != newState) {
        stateGoto = newState;
        stateLeft = kClientStateWait;
    }
}

void KivBase::tick(double time, double dt)
{
    tickState(time, dt);
    for (ChildIterator it(this, ChildIterator::DELETING); !it.done(); it.next())
        static_cast<KivBase*>(it.current())->tick(time, dt);
}

void KivBase::render()
{
    for (ChildIterator it(this, ChildIterator::DELETING); !it.done(); it.next())
        static_cast<KivBase*>(it.current())->render();
}

// Children are tried backwards, then this object; skip counts hits to pass over. Example: with
// skip 1 and two hit children, the first hit drops skip to 0 and the second to -1, so the second
// is returned.
KivBase* KivBase::pickObject(int& skip)
{
    KivBase* lastResult = nullptr;
    for (ChildIterator it(this, ChildIterator::BACKWARDS); !it.done(); it.next()) {
        lastResult = static_cast<KivBase*>(it.current())->pickObject(skip);
        if (lastResult && --skip < 0)
            return lastResult;
    }
    if (isPointerOver() && --skip < 0)
        return this;
    return lastResult;
}

bool KivBase::previewEvent(PointerEvent* event)
{
    KivBase* parent = getParent();
    if (parent && parent->previewEvent(event))
        return true;
    return onPreviewEvent(event);
}

bool KivBase::bubbleEvent(PointerEvent* event)
{
    if (onBubbleEvent(event))
        return true;
    KivBase* parent = getParent();
    return parent ? parent->bubbleEvent(event) : false;
}

bool KivBase::onPreviewEvent(PointerEvent* event)
{
    // Each handler forwards to the event listener when one is set; otherwise the event stays
    // unhandled.
    return pEventListener ? pEventListener->onPreviewEvent(event) : false;
}

bool KivBase::onEvent(PointerEvent* event)
{
    return pEventListener ? pEventListener->onEvent(event) : false;
}

bool KivBase::onBubbleEvent(PointerEvent* event)
{
    return pEventListener ? pEventListener->onBubbleEvent(event) : false;
}

void KivBase::destroyChildren()
{
    while (pLastChild)
        pLastChild->destroy();
}

void KivBase::addChild(KivBase* child)
{
    BasicLink::addChild(child);
}

void KivBase::removeChild(KivBase* child)
{
    BasicLink::removeChild(child);
}

void KivBase::addPropertiesTo(PropertyContainer* parent)
{
    // objectUID carries both not-streamed flags; the StateBase properties follow in a group of
    // their own.
    parent->addChild(new PropertyInt(u"objectUID", Property::NOT_STREAMED_1 | Property::NOT_STREAMED_2,
                                     &objectUID));
    auto* group = new PropertyContainer(u"StateBase", 0);
    parent->addChild(group);
    StateBase::addPropertiesTo(group);
}

PropertyContainer* KivBase::describe()
{
    // The object's address in hex tells apart objects of one class; the caller owns the returned
    // container.
    std::u16string name = getRuntimeClass()->name +
                          formatString(u" (%08lx)", reinterpret_cast<uintptr_t>(this));
    auto* container = new PropertyContainer(name, 0);
    addPropertiesTo(container);
    return container;
}

void KivBase::netSerialize(Packet& packet)
{
    // A full serialization sends the described properties and then the children; netReplicate
    // sends only the children.
    std::unique_ptr<PropertyContainer> description(describe());
    description->serializeValue(packet);
    replicateChildren(packet);
}

void KivBase::netReplicate(Packet& packet)
{
    replicateChildren(packet);
}

void KivBase::replicateChildren(Packet& packet)
{
    uint8_t hasChildren = pFirstChild ? 1 : 0;
    packet.doBit(hasChildren, 0);
    if (!(hasChildren & 1))
        return;
    if (packet.bWriting)
        writeRegisteredChildren(packet);
    else
        readChildren(packet);
}

void KivBase::writeRegisteredChildren(Packet& packet)
{
    // Only children with an objectUID above zero are written; the null pointer ends the list even
    // when none qualified.
    for (BasicLink* node = pFirstChild; node; node = node->pNext) {
        auto* child = static_cast<KivBase*>(node);
        if (child->objectUID > 0)
            packet.doPointer2(child);
    }
    KivBase* end = nullptr;
    packet.doPointer2(end);
}

void KivBase::readChildren(Packet& packet)
{
    // Each UID names a distinct registered object that joins the list, so the
    // loop ends with the peer's objects at the latest.
    for (;;) {
        KivBase* child = nullptr;
        packet.doPointer2(child);
        if (!child || packet.hasError())
            return;
        // A child that already has a parent, or that would close a loop, marks the packet as
        // failed and ends the read.
        if (!canAdoptReadChild(child)) {
            packet.setError();
            return;
        }
        BasicLink::addChild(child);
    }
}

bool KivBase::canAdoptReadChild(const KivBase* child) const
{
    if (child->pParent)
        return false;
    for (const BasicLink* ancestor = this; ancestor; ancestor = ancestor->pParent) {
        if (ancestor == child)
            return false;
    }
    return true;
}

Context* KivBase::findContext()
{
    for (KivBase* object = this; object; object = object->getParent())
        if (object->isKindOf(&Context::classRecord))
            return static_cast<Context*>(object);
    KIV_ERROR(u"Could not find any Context object.");
}

KivBase* KivBase::getParent() const
{
    // A tree object's list holds only tree objects, but a node may sit in a
    // plain list (a test's, say): only a KivBase parent takes part in routing.
    return dynamic_cast<KivBase*>(pParent);
}

void KivBase::deliverEvent(KivBase* target, PointerEvent* event)
{
    // Example with root, A and target B: previews run in root and then A, because previewEvent
    // climbs before calling its own handler; then B's onEvent; then bubbles in A and then root.
    KivBase* parent = target->getParent();
    if (parent && parent->previewEvent(event))
        return;
    if (target->onEvent(event))
        return;
    if (parent)
        parent->bubbleEvent(event);
}
