/*
 * Sends a joining member to every machine, where execute calls addMember. A received call is
 * refused when the member already has a parent or is among the group's ancestors, which would loop
 * the tree.
 */
#include "enemies/EnemyGroupAddMemberCall.h"

#include "core/Packet.h"
#include "enemies/EnemyGroup.h"

KIV_REGISTER_GAME_CLASS(EnemyGroupAddMemberCall, RPC, RuntimeClass::nameToClassID(u"EnemyGroupAddMemberCall"))

void EnemyGroupAddMemberCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<EnemyGroup>(packet);
    packet.doPointer(member);
}

void EnemyGroupAddMemberCall::execute()
{
    static_cast<EnemyGroup*>(target)->addMember(member);
}

bool EnemyGroupAddMemberCall::acceptsReceived(NetRole&) const
{
    if (!target || !member || member->pParent)
        return false;
    for (const BasicLink* ancestor = target; ancestor; ancestor = ancestor->pParent)
        if (ancestor == member)
            return false;
    return true;
}
