#include "core/ObjectLink.h"

#include "core/KivBase.h"
#include "core/PointerEvent.h"

namespace {

PointerDispatcher* pointerDispatcher = nullptr;

}  // namespace

void ObjectLink::setPointerDispatcher(PointerDispatcher* dispatcher)
{
    pointerDispatcher = dispatcher;
}

PointerDispatcher* ObjectLink::getPointerDispatcher()
{
    return pointerDispatcher;
}

ObjectLink::~ObjectLink()
{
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
        event.dispatcher = pointerDispatcher;
        event.link = this;
        KivBase::deliverEvent(pOwner, &event);
    }
}
