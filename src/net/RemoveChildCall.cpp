/*
 * Sends the child pointer after the target; a received record runs only when the child's parent is
 * the target, so removeChild only ever gets a child it holds.
 */
#include "net/RemoveChildCall.h"

#include "core/AddProperty.h"
#include "core/KivBase.h"
#include "core/Packet.h"

KIV_REGISTER_GAME_CLASS(RemoveChildCall, RPC, 0xd03353ce)

void RemoveChildCall::serializeArgs(Packet& packet)
{
    RPC::serializeArgs(packet);
    packet.doPointer2(child);
}

void RemoveChildCall::describeArgs(PropertyContainer* parent)
{
    addPropertyPointer<KivBase>(&child, parent, u"");
}

void RemoveChildCall::execute()
{
    target->removeChild(child);
}

bool RemoveChildCall::acceptsReceived(NetRole&) const
{
    return target && child && child->pParent == target;
}
