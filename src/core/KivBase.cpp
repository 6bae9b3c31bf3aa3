/*
 * Implements the object tree: lifetime of a node and its children, timed state changes, picking,
 * pointer-event routing and replication of the child list. Tick and render walk children with
 * deleting iterators, so objects marked dead are cleared during normal frames. Every rpc method
 * goes through the current ReplicationRole, which must exist. Events go from the parent's preview
 * chain to the target, then to the parent's bubble chain. Replication writes registered children
 * as pointers ended by a null one, and the reader links each at the tail after checking that it
 * can be adopted.
 */
#include "core/KivBase.h"

#include "core/ChildIterator.h"
#include "core/ErrorManager.h"
#include "core/ExecutesOnClientScope.h"
#include "core/ExecutesOnClientScope.h"
#include "core/ExecutesOnServerScope.h"
#include "core/ExecutesOnServerScope.h"
#include "core/FormatString.h"
#include "core/Packet.h"
#include "core/Packet.h"
#include "core/PropertyContainer.h"
#include "core/PropertyInt.h"
#include "core/ReplicationRole.h"

#include <cstdint>
#include <memory>

// Registers KivBase as a runtime class based on BasicLink; describe's class name and findScreen's
// isKindOf read this record.
KIV_REGISTER_ENGINE_CLASS(KivBase, BasicLink)

KivBase::KivBase() : liveNode(this)
{
    // Every object joins the live list here and leaves it in the destructor.
    LiveObjectNode::liveObjects().addChild(&liveNode);
}

namespace {

// How long a client waits for a timed state change that the server makes.
constexpr double kClientStateWait = 999999.0;

}  // namespace

KivBase::~KivBase()
{
    // objectUID starts at -1, so this report fires only for a registered object while a role is
    // current; with no role such an object is simply deleted.
    if (objectUID > 0 && ReplicationRole::current())
        ErrorManager::fail(ErrorManager::errorReport(
            formatString(u"Deletion of registered object %d is not allowed (use NETDELETE instead).", objectUID),
            u"KivBase::~KivBase", "KivBase", __LINE__));
    // The loop ends only because each destroy takes pLastChild out of this list.
    while (pLastChild)
        pLastChild->destroy();
    LiveObjectNode::liveObjects().removeChild(&liveNode);
    referrers.clearLinks();
}

void KivBase::destroy()
{
    // A registered object is handed to the role only while one runs; otherwise it is deleted at
    // once, even when it has a UID.
    ReplicationRole* role = objectUID > 0 ? ReplicationRole::current() : nullptr;
    if (role)
        role->destroyRegistered(this);
    else
        delete this;
}

// The engine's remote calls need a running role, as every remote call does.
namespace {

ReplicationRole& runningRole()
{
    ReplicationRole* role = ReplicationRole::current();
    // The assertion is the only check, and each rpc method below uses the reference without
    // further tests.
    KIV_ASSERT(role!=nullptr);
    return *role;
}

}  // namespace

void KivBase::rpcDestroyChildren()
{
    runningRole().callDestroyChildren(this);
}

void KivBase::rpcAddChild(KivBase* child)
{
    runningRole().callAddChild(this, child);
}

void KivBase::rpcRemoveChild(KivBase* child)
{
    runningRole().callRemoveChild(this, child);
}

void KivBase::rpcNetPostReplicate()
{
    runningRole().callNetPostReplicate(this);
}

void KivBase::rpcNetOnInitialState()
{
    runningRole().callNetOnInitialState(this);
}

void KivBase::rpcSetState(int32_t newState, double delay)
{
    runningRole().callSetState(this, newState, delay);
}

void KivBase::local_setState(int32_t newState, double delay)
{
    // A zero delay switches at once and resets both timers; asking for the state already targeted
    // does nothing, so onStateChange fires once per change.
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
        ExecutesOnClientScope scope;
        // Only a machine that is not a client arms the countdown. A negative delay switches at
        // once but still stores the negative value in stateLeft; a delay of 2.5 keeps the old
        // state and stores 2.5.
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
    ExecutesOnServerScope scope;
    // When the block above has run, stateGoto already equals newState, so this block is skipped;
    // on a client it notes the target with a wait of kClientStateWait, which lets the server's
    // change arrive first.
    if (!scope.bServer && stateGoto != newState) {
        stateGoto = newState;
        stateLeft = kClientStateWait;
    }
}

void KivBase::tick(double time, double dt)
{
    // The state advances before the children tick, so children see their parent's state after this
    // frame's change.
    tickState(time, dt);
    for (ChildIterator it(this, ChildIterator::DELETING); !it.done(); it.next())
        static_cast<KivBase*>(it.current())->tick(time, dt);
}

void KivBase::render()
{
    for (ChildIterator it(this, ChildIterator::DELETING); !it.done(); it.next())
        static_cast<KivBase*>(it.current())->render();
}

KivBase* KivBase::pickObject(int& skip)
{
    KivBase* lastResult = nullptr;
    // Children are walked last to first, topmost first. With two overlapping leaf children and
    // skip 1, the topmost takes skip to 0 and returns null, and the next takes it to -1 and is
    // returned. The object itself counts only after all its children.
    for (ChildIterator it(this, ChildIterator::BACKWARDS); !it.done(); it.next()) {
        lastResult = static_cast<KivBase*>(it.current())->pickObject(skip);
        if (lastResult && --skip < 0)
            return lastResult;
    }
    if (isPointerOver() && --skip < 0)
        return this;
    // When no hit takes skip below zero, this is whatever the last child visited returned, which
    // may be null.
    return lastResult;
}

bool KivBase::previewEvent(PointerEvent* event)
{
    KivBase* parent = getParent();
    // Recursing before this object's own handler makes the root see the event first; any ancestor
    // that takes it keeps it from this object.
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
    // With no listener the event is not taken and routing goes on.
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
    // Same last-to-first loop as the destructor, and it also depends on destroy unlinking each
    // child.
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
    parent->addChild(new PropertyInt(u"objectUID", Property::NOT_STREAMED_1 | Property::NOT_STREAMED_2,
                                     &objectUID));
    auto* group = new PropertyContainer(u"StateBase", 0);
    parent->addChild(group);
    StateBase::addPropertiesTo(group);
}

PropertyContainer* KivBase::describe()
{
    // The hex address tells apart objects of one class, e.g. "KivBase (0012ab40)".
    std::u16string name = getRuntimeClass()->name +
                          formatString(u" (%08lx)", reinterpret_cast<uintptr_t>(this));
    auto* container = new PropertyContainer(name, 0);
    addPropertiesTo(container);
    return container;
}

void KivBase::netSerialize(Packet& packet)
{
    // The tree from describe belongs to the caller, so the unique_ptr deletes it once it has been
    // streamed.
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
    // One bit says whether any children follow; a reader takes it from the packet. A writer sends
    // 1 even when no child is registered, and then only the null terminator follows.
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
    for (BasicLink* node = pFirstChild; node; node = node->pNext) {
        auto* child = static_cast<KivBase*>(node);
        // Unregistered children have no UID a peer could resolve, so they are left out.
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
        // A null pointer ends the list; on a packet error reading stops, and children linked so
        // far stay linked.
        if (!child || packet.hasError())
            return;
        // One child that cannot be adopted marks the whole packet failed; children this call
        // already linked stay linked.
        if (!canAdoptReadChild(child)) {
            packet.setError();
            return;
        }
        BasicLink::addChild(child);
    }
}

bool KivBase::canAdoptReadChild(const KivBase* child) const
{
    // A child already in any list is refused, this list included, so a UID repeated in the packet
    // fails it.
    if (child->pParent)
        return false;
    // The walk runs from this object up to the root; meeting the child there means linking it
    // would make it its own ancestor.
    for (const BasicLink* ancestor = this; ancestor; ancestor = ancestor->pParent) {
        if (ancestor == child)
            return false;
    }
    return true;
}

KivBase* KivBase::findScreen(const RuntimeClass* screenClass)
{
    // The walk starts at this object, so a screen finds itself.
    for (KivBase* object = this; object; object = object->getParent())
        if (object->isKindOf(screenClass))
            return object;
    // With no matching ancestor the report is given under findContext's name, the entry point
    // callers use.
    ErrorManager::fail(ErrorManager::errorReport(u"Could not find any Context object.", u"KivBase::findContext",
                                                 __FILE__, __LINE__));
}

KivBase* KivBase::getParent() const
{
    // A tree object's list holds only tree objects, but a node may sit in a
    // plain list (a test's, say): only a KivBase parent takes part in routing.
    return dynamic_cast<KivBase*>(pParent);
}

void KivBase::deliverEvent(KivBase* target, PointerEvent* event)
{
    // The preview starts at the parent and climbs to the root, so the target's own onPreviewEvent
    // is not called on this path.
    KivBase* parent = target->getParent();
    if (parent && parent->previewEvent(event))
        return;
    if (target->onEvent(event))
        return;
    // A target with no KivBase parent only gets its onEvent call; the event goes nowhere else.
    if (parent)
        parent->bubbleEvent(event);
}
