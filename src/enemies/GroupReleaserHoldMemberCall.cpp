#include "enemies/GroupReleaserHoldMemberCall.h"

#include "core/Packet.h"
#include "enemies/GroupReleaser.h"

KIV_REGISTER_GAME_CLASS(GroupReleaserHoldMemberCall, RPC, RuntimeClass::nameToClassID(u"GroupReleaserHoldMemberCall"))

void GroupReleaserHoldMemberCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<GroupReleaser>(packet);
    packet.doPointer(enemy);
}

void GroupReleaserHoldMemberCall::execute()
{
    static_cast<GroupReleaser*>(target)->local_holdMember(enemy);
}

bool GroupReleaserHoldMemberCall::acceptsReceived(NetRole&) const
{
    KivBase* held = target ? static_cast<GroupReleaser*>(target)->heldMembers() : nullptr;
    if (!held || !enemy || enemy->pParent)
        return false;
    for (const BasicLink* ancestor = held; ancestor; ancestor = ancestor->pParent)
        if (ancestor == enemy)
            return false;
    return true;
}
