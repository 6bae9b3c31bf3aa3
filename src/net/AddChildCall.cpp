/*
 * A remote call that adds child under target on each machine. A received call is refused when
 * either is missing, when the child already has a parent, or when the child is the target or one
 * of its ancestors.
 */
#include "net/AddChildCall.h"

#include "core/AddProperty.h"
#include "core/KivBase.h"
#include "core/Packet.h"

KIV_REGISTER_GAME_CLASS(AddChildCall, RPC, 0x273a4c69)

void AddChildCall::serializeArgs(Packet& packet)
{
    RPC::serializeArgs(packet);
    packet.doPointer2(child);
}

void AddChildCall::describeArgs(PropertyContainer* parent)
{
    addPropertyPointer<KivBase>(&child, parent, u"");
}

void AddChildCall::execute()
{
    target->addChild(child);
}

bool AddChildCall::acceptsReceived(NetRole&) const
{
    if (!target || !child || child->pParent)
        return false;
    for (const BasicLink* ancestor = target; ancestor; ancestor = ancestor->pParent)
        if (ancestor == child)
            return false;
    return true;
}
