#include "core/ObjectLink.h"

#include "core/KivBase.h"
#include "core/PointerEvent.h"
#include "core/Seam.h"

namespace {

Seam<PointerDispatcher*> pointerDispatcher{"ObjectLink::pointerDispatcher", SeamBase::FilledBy::Engine};

}  // namespace

void ObjectLink::setPointerDispatcher(PointerDispatcher* dispatcher)
{
    pointerDispatcher.fill(dispatcher);
}

PointerDispatcher* ObjectLink::getPointerDispatcher()
{
    return pointerDispatcher.get();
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
        event.dispatcher = pointerDispatcher.get();
        event.link = this;
        KivBase::deliverEvent(pOwner, &event);
    }
}
