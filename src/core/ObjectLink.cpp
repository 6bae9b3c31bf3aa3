#include "core/ObjectLink.h"

#include "core/KivBase.h"
#include "core/PointerEvent.h"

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
        event.link = this;
        KivBase::deliverEvent(pOwner, &event);
    }
}
