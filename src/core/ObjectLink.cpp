/*
 * Keeps a link registered in its target's referrer list and tells the owner with a link-cleared
 * event when the target is dropped. The event carries the pointer dispatcher, found through a seam
 * that the program's assembly fills.
 */
#include "core/ObjectLink.h"

#include "core/KivBase.h"
#include "core/PointerEvent.h"
#include "core/Seam.h"

namespace {

Seam<ObjectLink::DispatcherFinder> dispatcherFinder{"ObjectLink::pointerDispatcherFinder",
                                                    SeamBase::FilledBy::Assembly};

}  // namespace

void ObjectLink::setPointerDispatcherFinder(DispatcherFinder finder)
{
    dispatcherFinder.fill(finder);
}

ObjectLink::DispatcherFinder ObjectLink::pointerDispatcherFinder()
{
    return dispatcherFinder.get();
}

PointerDispatcher* ObjectLink::getPointerDispatcher()
{
    // Yields null until the seam is filled, so a link can still be cleared before a dispatcher
    // exists.
    return dispatcherFinder.get() ? dispatcherFinder.get()() : nullptr;
}

ObjectLink::~ObjectLink()
{
    // Leaving the target's referrer list keeps the target from clearing a link that no longer
    // exists; the owner is told, as for any loss of a target.
    setTarget(nullptr);
}

void ObjectLink::setTarget(KivBase* target)
{
    bool hadTarget = pTarget != nullptr;
    if (hadTarget)
        pTarget->referrers.removeChild(this);
    pTarget = target;
    if (target) {
        target->referrers.addChild(this);
        return;
    }
    if (hadTarget && pOwner) {
        PointerEvent event;
        event.kind = EVENT_LINKCLEARED;
        event.target = pOwner;
        event.dispatcher = getPointerDispatcher();
        event.link = this;
        KivBase::deliverEvent(pOwner, &event);
    }
}
